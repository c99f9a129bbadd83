// Reading a directory for DIR and TREE: the visible entries (no "." names, which Linux
// hides) that match a DOS pattern, with their kind, size and time, in name order
// ignoring case.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace corvane {

struct DirectoryEntry {
    std::string name;
    bool is_directory = false;  // a real directory, not a link to one
    bool is_link = false;
    bool links_to_directory = false;  // a link whose target is a directory
    std::int64_t size = 0;
    std::time_t modified = 0;
};

// Entries of `dir` matching `pattern` ("*" for all). A pattern starting with "." also
// shows the hidden names. An unreadable directory gives no entries.
std::vector<DirectoryEntry> read_entries(const std::string& dir, const std::string& pattern);

bool is_directory(const std::string& path);

}  // namespace corvane
