// The prompt of the interactive session from its PROMPT text: $P path, $G >, $L <, $B |,
// $Q =, $$ $, $N drive, $T time, $D date, $V version, $_ line end, $H deletes the previous
// character, $E (escape) is dropped; other $ codes show nothing.
#pragma once

#include <string>

#include "corvane/platform/command_shell/shell_host.h"

namespace corvane::command_shell {

struct PromptFacts {
    std::string path;  // DOS form of the current directory, "C:\WORK"
    ShellDateTime now;
    std::string version;  // one line, e.g. "Linux Version 6.1.0"
};

std::string ExpandPrompt(const std::string& format, const PromptFacts& facts);

}  // namespace corvane::command_shell
