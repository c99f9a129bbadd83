/*
 * Translates between DOS path arguments and Linux paths. SplitDrive has to come first, as
 * ToLinuxPath would take "C:" for part of a name. ToLinuxPath looks up each component in the
 * directory resolved so far, which lets upper-case input reach lower-case names, including names
 * that DosForm has upper-cased for display.
 */
#include "corvane/platform/command_shell/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

namespace corvane::command_shell {
namespace {

std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string Join(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// The entry of `dir` that `name` stands for: the exact name if it exists, otherwise the
// first entry equal to it ignoring case (in name order), otherwise `name` itself.
std::string FindEntry(const std::string& dir, const std::string& name) {
    struct stat st;
    // lstat rather than stat, so that a link with a missing target still counts as an existing
    // name.
    if (lstat(Join(dir, name).c_str(), &st) == 0) return name;
    DIR* d = opendir(dir.c_str());
    if (!d) return name;
    std::string found;
    while (dirent* e = readdir(d)) {
        // Keeping the smallest match makes the choice independent of the order in which readdir
        // returns the names.
        if (EqualIgnoringCase(e->d_name, name) && (found.empty() || e->d_name < found))
            found = e->d_name;
    }
    closedir(d);
    // A name without a match is returned as typed, so a path to something not yet created can
    // still be formed.
    return found.empty() ? name : found;
}

std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // The root is its own parent, so surplus ".." parts stop at "/".
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

DosPath SplitDrive(std::string_view argument) {
    DosPath result;
    if (argument.size() >= 2 && argument[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(argument[0]))) {
        result.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[0])));
        argument.remove_prefix(2);
    }
    result.path = std::string(argument);
    return result;
}

std::string ToLinuxPath(std::string_view path, const std::string& cwd) {
    bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
    // `cwd` must be absolute and, unless it is "/", have no trailing slash, because Join adds one.
    std::string result = absolute || cwd.empty() ? "/" : cwd;
    for (const std::string& part : Components(path)) {
        if (part == ".") continue;
        if (part == "..") {
            // Works on the text alone: ".." after a link leads to the directory that holds the
            // link, not to the parent of its target.
            result = ParentOf(result);
            continue;
        }
        result = Join(result, FindEntry(result, part));
    }
    return result;
}

std::string DosForm(const std::string& linuxPath) {
    std::string result = "C:\\";
    for (const std::string& part : Components(linuxPath)) {
        if (result.back() != '\\') result += '\\';
        for (char c : part)
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means the buffer is too small, so it grows from 4096 to 8192 and so on. Other
        // failures, such as a removed current directory, fall back to the root.
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace corvane::command_shell
