// File contents for the file commands: reading a whole file, showing it on the console,
// copying bytes and renaming without replacing. Each reports the system's errno (0 when
// it worked), so that the command can choose its DOS message.
#pragma once

#include <string>

namespace corvane::command_shell {

// Reads the whole file into `text`.
int ReadWholeFile(const std::string& path, std::string& text);

// File text made fit for the console (see ConsoleText), ending with a line end.
std::string ShownText(const std::string& text);

// Copies the bytes of `from` to `to`, creating `to` or, with `append`, adding to its end
// (otherwise it is emptied first).
int CopyFileBytes(const std::string& from, const std::string& to, bool append);

// Renames `from` to `to` unless `to` exists (then EEXIST).
int RenameWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace corvane::command_shell
