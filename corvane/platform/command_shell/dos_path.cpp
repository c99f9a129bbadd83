#include "corvane/platform/command_shell/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

namespace corvane {
namespace {

std::vector<std::string> components(std::string_view path) {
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

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string join(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// The entry of `dir` that `name` stands for: the exact name if it exists, otherwise the
// first entry equal to it ignoring case (in name order), otherwise `name` itself.
std::string find_entry(const std::string& dir, const std::string& name) {
    struct stat st;
    if (lstat(join(dir, name).c_str(), &st) == 0) return name;
    DIR* d = opendir(dir.c_str());
    if (!d) return name;
    std::string found;
    while (dirent* e = readdir(d)) {
        if (equal_ignoring_case(e->d_name, name) && (found.empty() || e->d_name < found))
            found = e->d_name;
    }
    closedir(d);
    return found.empty() ? name : found;
}

std::string parent_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

DosPath split_drive(std::string_view argument) {
    DosPath result;
    if (argument.size() >= 2 && argument[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(argument[0]))) {
        result.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[0])));
        argument.remove_prefix(2);
    }
    result.path = std::string(argument);
    return result;
}

std::string to_linux_path(std::string_view path, const std::string& cwd) {
    bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
    std::string result = absolute || cwd.empty() ? "/" : cwd;
    for (const std::string& part : components(path)) {
        if (part == ".") continue;
        if (part == "..") {
            result = parent_of(result);
            continue;
        }
        result = join(result, find_entry(result, part));
    }
    return result;
}

std::string dos_form(const std::string& linux_path) {
    std::string result = "C:\\";
    for (const std::string& part : components(linux_path)) {
        if (result.back() != '\\') result += '\\';
        for (char c : part)
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string current_directory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace corvane
