// A host machine with fixed facts (kernel, memory, devices, disk space, volume, clock) and a clock
// setter that records what it was asked, for tests of the command interpreter and of what
// runs it, so that they never read or change the real machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/platform/command_shell/shell_host.h"

namespace corvane::command_shell {

class FakeHost : public ShellHost {
  public:
    KernelInfo Kernel() const override { return {"Linux", "6.1.0-test", "x86_64"}; }
    std::string Meminfo() const override { return meminfoText; }
    std::vector<std::string> DeviceNames() const override { return devices; }
    std::int64_t FreeDiskBytes(const std::string&) const override { return 1234567; }
    VolumeInfo Volume(const std::string&) const override { return volume; }
    ShellDateTime Now() const override { return clock; }
    std::string SetClock(const ShellDateTime& when) override {
        clockSettings.push_back(when);
        return refusal;
    }

    std::string meminfoText = "MemTotal: 1000 kB\nMemAvailable: 600 kB\n";
    std::vector<std::string> devices = {"null", "ttyS0"};
    VolumeInfo volume{"TestDisk", 0x1A2B3C4D};
    ShellDateTime clock{2026, 12, 21, 17, 7, 0, 0};
    std::string refusal = "Operation not permitted";
    std::vector<ShellDateTime> clockSettings;
};

}  // namespace corvane::command_shell
