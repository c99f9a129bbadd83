// The texts of VER, MEM and MODE, made from the host facts: kernel version, the memory
// figures of /proc/meminfo, and the serial and parallel ports found in /dev.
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

}  // namespace corvane::command_shell
