#include "corvane/platform/command_shell/directory_entries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/wildcard.h"

namespace corvane::command_shell {
namespace {

// Name order ignoring case; names equal but for case in their byte order.
bool NameBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    size_t common = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < common; ++i) {
        if (lower(a.name[i]) != lower(b.name[i])) return lower(a.name[i]) < lower(b.name[i]);
    }
    return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
}

DirectoryEntry Describe(const std::string& dir, const std::string& name) {
    DirectoryEntry entry;
    entry.name = name;
    std::string path = JoinPath(dir, name);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return entry;
    entry.isLink = S_ISLNK(st.st_mode);
    entry.isDirectory = S_ISDIR(st.st_mode);
    struct stat target;
    if (entry.isLink && stat(path.c_str(), &target) == 0) {
        st = target;
        entry.linksToDirectory = S_ISDIR(st.st_mode);
    }
    entry.size = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
    entry.modified = st.st_mtime;
    return entry;
}

}  // namespace

bool IsDirectory(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a directory passes here although its `isDirectory` is
    // false.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<DirectoryEntry> FilesOnly(const std::vector<DirectoryEntry>& entries) {
    std::vector<DirectoryEntry> files;
    for (const DirectoryEntry& entry : entries) {
        if (!entry.isDirectory && !entry.linksToDirectory) files.push_back(entry);
    }
    return files;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

FileSelection SelectFiles(const std::string& path, const std::string& cwd) {
    FileSelection selection;
    std::string whole = ToLinuxPath(path, cwd);
    if (IsDirectory(whole) && !HasWildcards(path)) {
        selection.found = true;
        selection.wholeDirectory = true;
        selection.dir = whole;
        return selection;
    }
    size_t sep = path.find_last_of("\\/");
    std::string dirPart = sep == std::string::npos ? "" : path.substr(0, sep + 1);
    std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    selection.dir = ToLinuxPath(dirPart, cwd);
    selection.found = IsDirectory(selection.dir);
    if (!name.empty()) selection.pattern = name;
    return selection;
}

std::vector<DirectoryEntry> SelectedFiles(const FileSelection& selection) {
    if (!selection.found) return {};
    return FilesOnly(ReadEntries(selection.dir, selection.pattern));
}

std::vector<DirectoryEntry> ReadEntries(const std::string& dir, const std::string& pattern) {
    std::vector<DirectoryEntry> entries;
    DIR* d = opendir(dir.c_str());
    if (!d) return entries;
    bool showHidden = !pattern.empty() && pattern[0] == '.';
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (name[0] == '.' && !showHidden) continue;
        if (WildcardMatch(pattern, name)) entries.push_back(Describe(dir, name));
    }
    closedir(d);
    // readdir returns names in no particular order.
    std::sort(entries.begin(), entries.end(), NameBefore);
    return entries;
}

}  // namespace corvane::command_shell
