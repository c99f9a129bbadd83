// VER, MEM, MODE and VOL texts from host facts, the mount of a path, and the real host's
// facts.
#include "corvane/platform/command_shell/host_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace corvane::command_shell {
namespace {

TEST(HostReport, VersionNamesTheKernel) {
    EXPECT_EQ(VerText({"Linux", "6.1.0-18-amd64", "x86_64"}),
              "\nLinux Version 6.1.0-18-amd64 (x86_64)\n");
}

// The blank-separated words of the line of `text` that starts with `label`.
std::vector<std::string> RowWords(const std::string& text, const std::string& label) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Takes the first line that begins with the label; a line shorter than the label simply
        // does not match.
        if (line.compare(0, label.size(), label) != 0) continue;
        std::istringstream fields(line.substr(label.size()));
        std::vector<std::string> words;
        // Reading by words skips the padding, so the figures can be checked without fixing the
        // column widths.
        for (std::string word; fields >> word;) words.push_back(word);
        return words;
    }
    // With no such line the result is empty, and the caller's comparison fails with a readable
    // message.
    return {};
}

// Used memory is total less available, not total less free: 16,000,000 - 12,000,000 = 4,000,000,
// although MemFree is 1,000,000. Swap gives 2,000,000 - 1,500,000 = 500,000, and the last row adds
// the two above it. The largest program size is the available memory, in bytes 12,000,000 x 1024 =
// 12,288,000,000.
TEST(HostReport, MemoryTableFromMeminfo) {
    std::string text = MemText(
        "MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
        "MemAvailable:   12000000 kB\nSwapTotal:       2000000 kB\nSwapFree:        1500000 kB\n");
    using Words = std::vector<std::string>;
    EXPECT_EQ(RowWords(text, "Main memory"), (Words{"16,000,000K", "4,000,000K", "12,000,000K"}));
    EXPECT_EQ(RowWords(text, "Swap"), (Words{"2,000,000K", "500,000K", "1,500,000K"}));
    EXPECT_EQ(RowWords(text, "Total memory"), (Words{"18,000,000K", "4,500,000K", "13,500,000K"}));
    EXPECT_NE(text.find("Largest executable program size  12,000,000K (12,288,000,000 bytes)"),
              std::string::npos)
        << text;
    // The figures stand right-aligned under their headings.
    std::istringstream lines(text);
    // Read in the order of the output: an empty line, the headings, the rule, the first row. Equal
    // lengths mean that the last column ends at the same place in all three.
    std::string blank, heading, rule, mainRow;
    std::getline(lines, blank);
    std::getline(lines, heading);
    std::getline(lines, rule);
    std::getline(lines, mainRow);
    EXPECT_EQ(heading.size(), mainRow.size()) << text;
    EXPECT_EQ(rule.size(), mainRow.size()) << text;
}

// Without MemAvailable the figure is free plus buffers plus cached: 100 + 50 + 250 = 400K, or
// 409,600 bytes.
TEST(HostReport, MemoryWithoutAvailableUsesFreeAndCaches) {
    std::string text =
        MemText("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n");
    EXPECT_NE(text.find("Largest executable program size  400K (409,600 bytes)"), std::string::npos)
        << text;
}

TEST(HostReport, VolumeInDosForm) {
    // The 32-bit serial number is split into two halves of four hex digits, and leading zeros are
    // kept: 0x00ABCDEF gives 00AB-CDEF.
    EXPECT_EQ(VolText({"rootfs", 0x00ABCDEF}),
              "\n Volume in drive C is ROOTFS\n Volume Serial Number is 00AB-CDEF\n");
    // The label is put in capitals and cut to 11 characters.
    EXPECT_EQ(VolText({"a-very-long-label", 0xFFFFFFFF}),
              "\n Volume in drive C is A-VERY-LONG\n Volume Serial Number is FFFF-FFFF\n");
    // An empty label changes the sentence, while a serial number of zero is still printed.
    EXPECT_EQ(VolText({"", 0}),
              "\n Volume in drive C has no label\n Volume Serial Number is 0000-0000\n");
}

// The mount that holds a path: the longest mount point above it, the later of two equal
// ones; blanks in mount points are escaped as \040.
TEST(HostReport, FindsTheMountOfAPath) {
    // Some lines have a "shared:" field before the dash and some do not, so the type and source
    // cannot be taken from a fixed column. The last line has none of the fields and must be passed
    // over.
    const std::string mountinfo =
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "30 22 0:25 / /home rw shared:2 - btrfs /dev/sdb1 rw\n"
        "31 22 0:26 / /home2 rw - tmpfs tmpfs rw\n"
        "40 22 0:27 / /media/My\\040Disk rw - vfat /dev/sdc1 rw\n"
        "41 31 0:28 / /home2 rw - tmpfs second rw\n"
        "garbage line\n";
    struct Case {
        const char* path;
        const char* mountPoint;
        const char* type;
        const char* source;
    };
    // /homework starts with the letters of /home but does not lie under it, so it belongs to "/".
    // /home2 is mounted twice, and the later line wins with "second". The disk's path is given
    // with a real blank and must match the escaped one.
    const Case cases[] = {
        {"/", "/", "ext4", "/dev/sda2"},
        {"/etc/x", "/", "ext4", "/dev/sda2"},
        {"/home/ann", "/home", "btrfs", "/dev/sdb1"},
        {"/homework", "/", "ext4", "/dev/sda2"},
        {"/home2", "/home2", "tmpfs", "second"},
        {"/media/My Disk/photos", "/media/My Disk", "vfat", "/dev/sdc1"},
    };
    for (const Case& c : cases) {
        MountFacts mount = MountFor(mountinfo, c.path);
        EXPECT_EQ(mount.mountPoint, c.mountPoint) << c.path;
        EXPECT_EQ(mount.type, c.type) << c.path;
        EXPECT_EQ(mount.source, c.source) << c.path;
    }
    // With no mounts at all the result is empty facts, not a failure.
    EXPECT_EQ(MountFor("", "/").mountPoint, "");
}

TEST(HostReport, TheRunningSystemNamesTheRootVolume) {
    // The label differs between machines, so it is only required to be there.
    EXPECT_FALSE(OsShellHost().Volume("/").label.empty());
}

TEST(HostReport, MemoryNotAvailable) {
    EXPECT_EQ(MemText(""), "\nMemory information is not available\n");
}

// The names come unsorted, and ttyS10 must follow ttyS1 by number. A COM number is the device
// number plus one: ttyS0 is COM1 and ttyS10 is COM11. Names without a number after ttyS, and tty1,
// are not serial ports.
TEST(HostReport, ModeListsPortsInNumberOrder) {
    std::string text =
        ModeText({"null", "ttyS10", "ttyS1", "lp0", "ttyS0", "ttyS", "ttySx", "tty1"}, 25, 80);
    EXPECT_NE(text.find("Columns=80\nLines=25\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Parallel ports:\n  LPT1: /dev/lp0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Serial ports:\n  COM1: /dev/ttyS0      COM2: /dev/ttyS1      "
                        "COM11: /dev/ttyS10\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ttySx"), std::string::npos);
}

TEST(HostReport, ModeWithoutPortsAndWrapping) {
    std::string none = ModeText({"null"}, 25, 80);
    EXPECT_NE(none.find("Parallel ports:\n  none found\nSerial ports:\n  none found\n"),
              std::string::npos)
        << none;
    std::vector<std::string> many;
    // In the 80-column text a port takes 22 columns, 16 characters and 6 blanks; two of them with
    // the indent of 2 make 46, more than the 40 given here.
    for (int i = 0; i < 5; ++i) many.push_back("ttyS" + std::to_string(i));
    std::string wrapped = ModeText(many, 25, 40);  // one port per line at 40 columns
    EXPECT_NE(wrapped.find("  COM1: /dev/ttyS0\n  COM2: /dev/ttyS1\n"), std::string::npos)
        << wrapped;
}

// Runs against the real machine, so it checks only what holds on an ordinary Linux system: names,
// signs and ranges, not exact values.
TEST(OsShellHost, ReadsTheRunningSystem) {
    OsShellHost host;
    EXPECT_EQ(host.Kernel().system, "Linux");
    EXPECT_FALSE(host.Kernel().release.empty());
    EXPECT_NE(host.Meminfo().find("MemTotal:"), std::string::npos);
    std::vector<std::string> devices = host.DeviceNames();
    EXPECT_NE(std::find(devices.begin(), devices.end(), "null"), devices.end());
    EXPECT_GE(host.FreeDiskBytes("/"), 0);
    // Failure is -1 and not 0, because 0 is a real answer for a full disk.
    EXPECT_EQ(host.FreeDiskBytes("/no/such/directory"), -1);
    ShellDateTime now = host.Now();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    // SetClock is never called: tests do not touch the system clock.
}

}  // namespace
}  // namespace corvane::command_shell
