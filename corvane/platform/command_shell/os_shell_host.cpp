// OsShellHost: the host facts read from the running Linux system.
#include <dirent.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "corvane/platform/command_shell/host_report.h"
#include "corvane/platform/command_shell/shell_host.h"

namespace corvane::command_shell {

KernelInfo OsShellHost::Kernel() const {
    utsname names;
    if (uname(&names) != 0) return {"Linux", "unknown", "unknown"};
    return {names.sysname, names.release, names.machine};
}

std::string OsShellHost::Meminfo() const {
    // If the file cannot be opened, nothing is copied and the result is empty, which MemText
    // reports as memory information not being available.
    std::ifstream file("/proc/meminfo");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> OsShellHost::DeviceNames() const {
    std::vector<std::string> names;
    DIR* dir = opendir("/dev");
    // An unreadable /dev gives an empty list, so ModeText reports no ports instead of failing.
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) names.push_back(entry->d_name);
    closedir(dir);
    return names;
}

std::int64_t OsShellHost::FreeDiskBytes(const std::string& path) const {
    struct statvfs fs;
    if (statvfs(path.c_str(), &fs) != 0) return -1;
    // f_bavail counts blocks of f_frsize bytes; both are converted to 64 bits before multiplying,
    // so the product is not cut to a narrower type.
    return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

namespace {

// The name under /dev/disk/by-label of the device `source`, or "".
std::string DeviceLabel(const std::string& source) {
    std::error_code error;
    std::filesystem::path device = std::filesystem::canonical(source, error);
    if (error) return "";
    for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-label", error)) {
        std::error_code ignored;
        if (std::filesystem::canonical(entry.path(), ignored) == device)
            return entry.path().filename().string();
    }
    return "";
}

// What VOL calls a file system: its label, else its device's name, else its source or type.
std::string VolumeName(const MountFacts& mount) {
    if (mount.source.compare(0, 5, "/dev/") == 0) {
        std::string label = DeviceLabel(mount.source);
        return label.empty() ? std::filesystem::path(mount.source).filename().string() : label;
    }
    return mount.source.empty() || mount.source == "none" ? mount.type : mount.source;
}

}  // namespace

VolumeInfo OsShellHost::Volume(const std::string& path) const {
    std::ifstream file("/proc/self/mountinfo");
    std::ostringstream text;
    text << file.rdbuf();
    VolumeInfo volume;
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(path, error);
    volume.label = VolumeName(MountFor(text.str(), error ? path : real.string()));
    struct statvfs fs;
    if (statvfs(path.c_str(), &fs) == 0) volume.serial = static_cast<std::uint32_t>(fs.f_fsid);
    return volume;
}

ShellDateTime OsShellHost::Now() const {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local;
    localtime_r(&ts.tv_sec, &local);
    ShellDateTime when;
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    when.year = local.tm_year + 1900;
    when.month = local.tm_mon + 1;
    when.day = local.tm_mday;
    when.hour = local.tm_hour;
    when.minute = local.tm_min;
    when.second = local.tm_sec;
    // One centisecond is 10,000,000 ns and the division cuts off, so 987,654,321 ns gives 98.
    when.centisecond = static_cast<int>(ts.tv_nsec / 10000000);
    return when;
}

std::string OsShellHost::SetClock(const ShellDateTime& when) {
    tm local{};
    local.tm_year = when.year - 1900;
    local.tm_mon = when.month - 1;
    local.tm_mday = when.day;
    local.tm_hour = when.hour;
    local.tm_min = when.minute;
    local.tm_sec = when.second;
    // -1 lets mktime work out whether daylight saving time applies; the 0 left by the initialiser
    // would claim standard time.
    local.tm_isdst = -1;
    time_t seconds = mktime(&local);
    if (seconds == static_cast<time_t>(-1)) return "the time cannot be represented";
    timespec ts{seconds, static_cast<long>(when.centisecond) * 10000000L};
    if (clock_settime(CLOCK_REALTIME, &ts) != 0) return std::strerror(errno);
    return "";
}

}  // namespace corvane::command_shell
