// The small built-ins: VER, MEM, MODE, PROMPT, CLS, CD, ECHO, EXIT and MORE.
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/console_text.h"
#include "corvane/platform/command_shell/directory_entries.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/host_report.h"

namespace corvane::command_shell {
namespace {

std::string WithoutQuotes(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c != '"') result += c;
    }
    return result;
}

bool read_file(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

void VerCommand(CommandContext& context) {
    context.out.Write(VerText(context.host.Kernel()));
}

void MemCommand(CommandContext& context) {
    context.out.Write(MemText(context.host.Meminfo()));
}

void ModeCommand(CommandContext& context) {
    std::string argument = Trim(context.rest);
    if (!argument.empty()) {
        context.out.Write("Invalid parameter - " + ToUpper(argument) + "\n");
        return;
    }
    context.out.Write(
        ModeText(context.host.DeviceNames(), context.console.Rows(), context.console.Columns()));
}

void PromptCommand(CommandContext& context) {
    std::string format = Trim(context.rest);
    if (!format.empty() && format[0] == '=') format = Trim(format.substr(1));
    context.state.prompt = format.empty() ? "$p$g" : format;
}

void ClsCommand(CommandContext& context) {
    context.console.Clear();
    context.state.screenCleared = true;
}

// CD [drive:][path]: changes the session's directory (never the process's); without a path
// it shows the current directory.
void CdCommand(CommandContext& context) {
    DosPath target = SplitDrive(WithoutQuotes(Trim(context.rest)));
    if (!DriveUsable(context, target.drive)) return;
    std::string& cwd = context.state.place.directory;
    if (target.path.empty()) {
        context.out.Write(DosForm(cwd) + "\n");
        return;
    }
    std::string wanted = ToLinuxPath(target.path, cwd);
    if (IsDirectory(wanted) && access(wanted.c_str(), X_OK) == 0) {
        cwd = wanted;
    } else {
        context.out.Write("Invalid directory\n");
    }
}

// ECHO shows its text ("ECHO." an empty line); ECHO ON and OFF switch the prompt.
void EchoCommand(CommandContext& context) {
    const std::string& rest = context.rest;
    std::string word = ToLower(Trim(rest));
    if (word.empty()) {
        context.out.Write(context.state.echo ? "ECHO is on\n" : "ECHO is off\n");
    } else if (word == "on" || word == "off") {
        context.state.echo = word == "on";
    } else {
        bool separator = std::string_view(" \t.:;,=+/").find(rest[0]) != std::string_view::npos;
        context.out.Write((separator ? rest.substr(1) : rest) + "\n");
    }
}

void ExitCommand(CommandContext& context) {
    context.state.exitRequested = true;
}

// MORE [file]: shows its piped input (or the file) a screenful at a time.
void MoreCommand(CommandContext& context) {
    std::string name = WithoutQuotes(Trim(context.rest));
    std::string text;
    if (!name.empty()) {
        DosPath target = SplitDrive(name);
        if (!DriveUsable(context, target.drive)) return;
        if (!read_file(ToLinuxPath(target.path, context.state.place.directory), text)) {
            context.out.Write("File not found - " + ToUpper(name) + "\n");
            return;
        }
    } else if (context.input) {
        text = *context.input;
    } else {
        return;
    }
    ConsoleText console_text;
    text = console_text.Clean(text) + console_text.Finish();
    if (!text.empty() && text.back() != '\n') text += '\n';
    context.out.PageWith("-- More --");
    context.out.Write(text);
}

}  // namespace corvane::command_shell
