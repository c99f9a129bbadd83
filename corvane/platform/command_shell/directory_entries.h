// Reading a directory for DIR, TREE and the file commands: the visible entries (no "."
// names, which Linux hides) that match a DOS pattern, with their kind, size and time, in
// name order ignoring case; and which directory and pattern a typed path names.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace corvane::command_shell {

struct DirectoryEntry {
    std::string name;
    bool isDirectory = false;  // a real directory, not a link to one
    bool isLink = false;
    bool linksToDirectory = false;  // a link whose target is a directory
    std::int64_t size = 0;
    std::time_t modified = 0;
};

// Entries of `dir` matching `pattern` ("*" for all). A pattern starting with "." also
// shows the hidden names. An unreadable directory gives no entries.
std::vector<DirectoryEntry> ReadEntries(const std::string& dir, const std::string& pattern);

bool IsDirectory(const std::string& path);

// The entries that are not directories (nor links to directories).
std::vector<DirectoryEntry> FilesOnly(const std::vector<DirectoryEntry>& entries);

// `dir` + "/" + `name` (without doubling the root's slash).
std::string JoinPath(const std::string& dir, const std::string& name);

// The entries a typed path (DOS form, without drive) names, relative to `cwd`: a
// directory alone stands for everything in it (`wholeDirectory`); otherwise the last
// component is a pattern, or one name, in the directory before it. `found` is false when
// that directory does not exist.
struct FileSelection {
    bool found = false;
    bool wholeDirectory = false;
    std::string dir;  // Linux path
    std::string pattern = "*";
};

FileSelection SelectFiles(const std::string& path, const std::string& cwd);

// The files (no directories) `selection` names; none when its directory was not found.
std::vector<DirectoryEntry> SelectedFiles(const FileSelection& selection);

}  // namespace corvane::command_shell
