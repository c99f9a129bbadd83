#include "corvane/platform/command_shell/host_report.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/text_format.h"

namespace corvane::command_shell {
namespace {

// The "Name: value kB" lines of /proc/meminfo, values in kilobytes.
std::map<std::string, std::int64_t> ParseMeminfo(const std::string& text) {
    std::map<std::string, std::int64_t> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream number(line.substr(colon + 1));
        std::int64_t value = 0;
        // The unit after the number is ignored, and a line whose value does not start with a
        // number adds nothing to the map.
        if (number >> value) values[line.substr(0, colon)] = value;
    }
    return values;
}

// The used column is total minus free, so a total of 8,000 with 3,000 free shows 5,000. The widths
// 17 and 15 must match the heading and the rule in MemText.
std::string MemoryRow(const std::string& name, std::int64_t total, std::int64_t free) {
    return PadRight(name, 17) + PadLeft(WithCommas(total) + "K", 15) +
           PadLeft(WithCommas(total - free) + "K", 15) + PadLeft(WithCommas(free) + "K", 15) + "\n";
}

// Port numbers of the devices named prefix + digits ("ttyS0" -> 0), in order.
std::vector<int> PortNumbers(const std::vector<std::string>& devices, const std::string& prefix) {
    std::vector<int> numbers;
    for (const std::string& name : devices) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = name.substr(prefix.size());
        // The limit of four digits keeps std::stoi far from overflow, and the size test above has
        // already ruled out an empty string. A name such as ttyS0x drops out here.
        if (digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
        numbers.push_back(std::stoi(digits));
    }
    // Sorting the numbers rather than the names puts 2 before 10.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string PortList(const std::vector<std::string>& devices, const std::string& prefix,
                     const std::string& dosName, int columns) {
    std::vector<int> numbers = PortNumbers(devices, prefix);
    if (numbers.empty()) return "  none found\n";
    const int width = 22;
    // Two columns go to the indent: 80 columns give 78 / 22 = 3 entries per line, and a very
    // narrow screen still gets one.
    const int perLine = std::max(1, (columns - 2) / width);
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The device numbers count from 0 and the DOS names from 1, so ttyS0 is shown as COM1:
        // /dev/ttyS0.
        std::string entry = dosName + std::to_string(numbers[i] + 1) + ": /dev/" + prefix +
                            std::to_string(numbers[i]);
        bool lastInLine = (i + 1) % perLine == 0 || i + 1 == numbers.size();
        text +=
            (i % perLine == 0 ? "  " : "") + (lastInLine ? entry + "\n" : PadRight(entry, width));
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A mountinfo field with its octal escapes ("\\040" for a blank) undone.
std::string Unescape(const std::string& field) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && IsDigit(field[i + 1]) &&
            IsDigit(field[i + 2]) && IsDigit(field[i + 3])) {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// True when `mountPoint` is `path` or a directory above it.
bool Holds(const std::string& mountPoint, const std::string& path) {
    if (mountPoint == "/") return true;
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

}  // namespace

std::string VerText(const KernelInfo& kernel) {
    return "\n" + kernel.system + " Version " + kernel.release + " (" + kernel.machine + ")\n";
}

std::string MemText(const std::string& meminfo) {
    std::map<std::string, std::int64_t> kb = ParseMeminfo(meminfo);
    if (!kb.count("MemTotal")) return "\nMemory information is not available\n";
    std::int64_t total = kb["MemTotal"];
    // Without MemAvailable the figure is estimated from three others. A name absent from the map
    // reads as 0 through operator[], so a text without swap lines gives a swap row of zeros.
    std::int64_t available = kb.count("MemAvailable")
                                 ? kb["MemAvailable"]
                                 : kb["MemFree"] + kb["Buffers"] + kb["Cached"];
    std::int64_t swapTotal = kb["SwapTotal"];
    std::int64_t swapFree = kb["SwapFree"];
    const std::string rule = std::string(17, '-') + "  " + std::string(13, '-') + "  " +
                             std::string(13, '-') + "  " + std::string(13, '-') + "\n";
    std::string text = "\n" + PadRight("Memory Type", 17) + PadLeft("Total", 15) +
                       PadLeft("Used", 15) + PadLeft("Free", 15) + "\n" + rule;
    text += MemoryRow("Main memory", total, available);
    text += MemoryRow("Swap", swapTotal, swapFree);
    text += rule;
    text += MemoryRow("Total memory", total + swapTotal, available + swapFree);
    text += "\nLargest executable program size  " + WithCommas(available) + "K (" +
            WithCommas(available * 1024) + " bytes)\n";
    return text;
}

std::string ModeText(const std::vector<std::string>& devices, int rows, int columns) {
    std::string text = "\nStatus for device CON:\n----------------------\n";
    text += "Columns=" + std::to_string(columns) + "\nLines=" + std::to_string(rows) + "\n\n";
    text += "Parallel ports:\n" + PortList(devices, "lp", "LPT", columns);
    text += "Serial ports:\n" + PortList(devices, "ttyS", "COM", columns);
    return text;
}

std::string VolText(const VolumeInfo& volume) {
    std::string label = ToUpper(volume.label.substr(0, 11));
    char serial[16];
    std::snprintf(serial, sizeof serial, "%04X-%04X", volume.serial >> 16, volume.serial & 0xFFFF);
    return std::string("\n Volume in drive C ") + (label.empty() ? "has no label" : "is " + label) +
           "\n Volume Serial Number is " + serial + "\n";
}

MountFacts MountFor(const std::string& mountinfo, const std::string& path) {
    MountFacts found;
    std::istringstream lines(mountinfo);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        auto dash = std::find(words.begin(), words.end(), "-");
        if (words.size() < 5 || dash == words.end() || words.end() - dash < 3) continue;
        std::string mountPoint = Unescape(words[4]);
        if (!Holds(mountPoint, path) || mountPoint.size() < found.mountPoint.size()) continue;
        found = {mountPoint, Unescape(dash[1]), Unescape(dash[2])};
    }
    return found;
}

}  // namespace corvane::command_shell
