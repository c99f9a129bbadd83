// DOS paths on the Linux file system: drive C: is the root directory, backslashes separate
// directories, names match case-insensitively, and paths are shown as C:\WORK\MAIN.
#pragma once

#include <string>
#include <string_view>

namespace corvane::command_shell {

// A path argument split into its drive letter (upper case, 0 when none was given) and
// the rest.
struct DosPath {
    char drive = 0;
    std::string path;
};

DosPath SplitDrive(std::string_view argument);

// Maps a path without drive ("\WORK\x", "sub\..\y", "..") onto the Linux file system,
// relative to `cwd` unless it starts with a separator. Each existing component is looked
// up case-insensitively (an exact match wins); "." and ".." are resolved by name, never
// above the root.
std::string ToLinuxPath(std::string_view path, const std::string& cwd);

// The DOS form of an absolute Linux path: "/" -> "C:\", "/work/main" -> "C:\WORK\MAIN".
std::string DosForm(const std::string& linuxPath);

// The process's current directory ("/" if it cannot be read).
std::string CurrentDirectory();

}  // namespace corvane::command_shell
