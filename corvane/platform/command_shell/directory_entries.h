// Reading a directory for DIR and TREE: the visible entries (no "." names, which Linux
// hides) that match a DOS pattern, with their kind, size and time, in name order
// ignoring case.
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

}  // namespace corvane::command_shell
