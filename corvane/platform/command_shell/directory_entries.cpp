#include "corvane/platform/command_shell/directory_entries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/wildcard.h"

namespace corvane {
namespace {

bool name_before(const DirectoryEntry& a, const DirectoryEntry& b) {
    std::string la = to_lower(a.name), lb = to_lower(b.name);
    return la != lb ? la < lb : a.name < b.name;
}

DirectoryEntry describe(const std::string& dir, const std::string& name) {
    DirectoryEntry entry;
    entry.name = name;
    std::string path = dir == "/" ? "/" + name : dir + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return entry;
    entry.is_link = S_ISLNK(st.st_mode);
    entry.is_directory = S_ISDIR(st.st_mode);
    struct stat target;
    if (entry.is_link && stat(path.c_str(), &target) == 0) st = target;
    entry.size = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
    entry.modified = st.st_mtime;
    return entry;
}

}  // namespace

bool is_directory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<DirectoryEntry> read_entries(const std::string& dir, const std::string& pattern) {
    std::vector<DirectoryEntry> entries;
    DIR* d = opendir(dir.c_str());
    if (!d) return entries;
    bool show_hidden = !pattern.empty() && pattern[0] == '.';
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (name[0] == '.' && !show_hidden) continue;
        if (wildcard_match(pattern, name)) entries.push_back(describe(dir, name));
    }
    closedir(d);
    std::sort(entries.begin(), entries.end(), name_before);
    return entries;
}

}  // namespace corvane
