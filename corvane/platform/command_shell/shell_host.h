// The facts of the host machine the interpreter prints (kernel, memory, ports, disk space,
// clock) behind one small interface, so that tests and a virtual clock can stand in for it.
// OsShellHost reads them from the running Linux system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::command_shell {

// A local wall-clock time.
struct ShellDateTime {
    int year = 1980;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int centisecond = 0;
};

struct KernelInfo {
    std::string system;   // e.g. "Linux"
    std::string release;  // e.g. "6.1.0-18-amd64"
    std::string machine;  // e.g. "x86_64"
};

// The file system a directory lies on, as VOL shows it.
struct VolumeInfo {
    std::string label;         // its label, or else its device or type; "" for none
    std::uint32_t serial = 0;  // from the file system's id
};

class ShellHost {
  public:
    virtual ~ShellHost() = default;

    virtual KernelInfo Kernel() const = 0;
    // The text of /proc/meminfo (empty when it cannot be read).
    virtual std::string Meminfo() const = 0;
    // The names of the entries of /dev (only the names, no paths).
    virtual std::vector<std::string> DeviceNames() const = 0;
    // Bytes free for an unprivileged user on the file system holding `path`; -1 if unknown.
    virtual std::int64_t FreeDiskBytes(const std::string& path) const = 0;
    // The file system that holds the directory `path`.
    virtual VolumeInfo Volume(const std::string& path) const = 0;

    // The current local time.
    virtual ShellDateTime Now() const = 0;
    // Sets the system clock to a local time. Returns "" on success, otherwise the
    // operating system's reason for refusing (e.g. "Operation not permitted").
    virtual std::string SetClock(const ShellDateTime& when) = 0;
};

// The running Linux system: uname, /proc/meminfo, /dev, statvfs, /proc/self/mountinfo with
// /dev/disk/by-label, clock_gettime and clock_settime. Derive from it to replace single facts (for
// example a virtual clock).
class OsShellHost : public ShellHost {
  public:
    KernelInfo Kernel() const override;
    std::string Meminfo() const override;
    std::vector<std::string> DeviceNames() const override;
    std::int64_t FreeDiskBytes(const std::string& path) const override;
    VolumeInfo Volume(const std::string& path) const override;
    ShellDateTime Now() const override;
    std::string SetClock(const ShellDateTime& when) override;
};

}  // namespace corvane::command_shell
