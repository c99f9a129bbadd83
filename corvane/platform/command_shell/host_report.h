// The texts of VER, MEM, MODE and VOL, made from the host facts: kernel version, the memory
// figures of /proc/meminfo, the serial and parallel ports found in /dev, the volume; and
// the mount that holds a directory, read from /proc/self/mountinfo.
#pragma once

#include <string>
#include <vector>

#include "corvane/platform/command_shell/shell_host.h"

namespace corvane::command_shell {

std::string VerText(const KernelInfo& kernel);

// `meminfo` is the text of /proc/meminfo.
std::string MemText(const std::string& meminfo);

// `devices` are the names in /dev; the console size is reported as the CON device.
std::string ModeText(const std::vector<std::string>& devices, int rows, int columns);

// " Volume in drive C is LABEL" (the label in upper case, at most 11 characters, as DOS
// shows it; "has no label" without one) and the serial number as XXXX-XXXX.
std::string VolText(const VolumeInfo& volume);

// The mount of /proc/self/mountinfo (its text) that holds the absolute path `path`: the
// one with the longest mount point above it, the last of equal ones (it covers the others).
struct MountFacts {
    std::string mountPoint;
    std::string type;    // e.g. "ext4", "tmpfs", "overlay"
    std::string source;  // e.g. "/dev/sda1", "tmpfs"
};

MountFacts MountFor(const std::string& mountinfo, const std::string& path);

}  // namespace corvane::command_shell
