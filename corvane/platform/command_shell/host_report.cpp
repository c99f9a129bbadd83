#include "corvane/platform/command_shell/host_report.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>

#include "corvane/platform/command_shell/text_format.h"

namespace corvane {
namespace {

// The "Name: value kB" lines of /proc/meminfo, values in kilobytes.
std::map<std::string, std::int64_t> parse_meminfo(const std::string& text) {
    std::map<std::string, std::int64_t> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream number(line.substr(colon + 1));
        std::int64_t value = 0;
        if (number >> value) values[line.substr(0, colon)] = value;
    }
    return values;
}

std::string memory_row(const std::string& name, std::int64_t total, std::int64_t free) {
    return pad_right(name, 17) + pad_left(with_commas(total) + "K", 15) +
           pad_left(with_commas(total - free) + "K", 15) + pad_left(with_commas(free) + "K", 15) +
           "\n";
}

// Port numbers of the devices named prefix + digits ("ttyS0" -> 0), in order.
std::vector<int> port_numbers(const std::vector<std::string>& devices, const std::string& prefix) {
    std::vector<int> numbers;
    for (const std::string& name : devices) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = name.substr(prefix.size());
        if (digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
        numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string port_list(const std::vector<std::string>& devices, const std::string& prefix,
                      const std::string& dos_name, int columns) {
    std::vector<int> numbers = port_numbers(devices, prefix);
    if (numbers.empty()) return "  none found\n";
    const int width = 22;
    const int per_line = std::max(1, (columns - 2) / width);
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        std::string entry = dos_name + std::to_string(numbers[i] + 1) + ": /dev/" + prefix +
                            std::to_string(numbers[i]);
        bool last_in_line = (i + 1) % per_line == 0 || i + 1 == numbers.size();
        text += (i % per_line == 0 ? "  " : "") +
                (last_in_line ? entry + "\n" : pad_right(entry, width));
    }
    return text;
}

}  // namespace

std::string ver_text(const KernelInfo& kernel) {
    return "\n" + kernel.system + " Version " + kernel.release + " (" + kernel.machine + ")\n";
}

std::string mem_text(const std::string& meminfo) {
    std::map<std::string, std::int64_t> kb = parse_meminfo(meminfo);
    if (!kb.count("MemTotal")) return "\nMemory information is not available\n";
    std::int64_t total = kb["MemTotal"];
    std::int64_t available = kb.count("MemAvailable")
                                 ? kb["MemAvailable"]
                                 : kb["MemFree"] + kb["Buffers"] + kb["Cached"];
    std::int64_t swap_total = kb["SwapTotal"];
    std::int64_t swap_free = kb["SwapFree"];
    const std::string rule = std::string(17, '-') + "  " + std::string(13, '-') + "  " +
                             std::string(13, '-') + "  " + std::string(13, '-') + "\n";
    std::string text = "\n" + pad_right("Memory Type", 17) + pad_left("Total", 15) +
                       pad_left("Used", 15) + pad_left("Free", 15) + "\n" + rule;
    text += memory_row("Main memory", total, available);
    text += memory_row("Swap", swap_total, swap_free);
    text += rule;
    text += memory_row("Total memory", total + swap_total, available + swap_free);
    text += "\nLargest executable program size  " + with_commas(available) + "K (" +
            with_commas(available * 1024) + " bytes)\n";
    return text;
}

std::string mode_text(const std::vector<std::string>& devices, int rows, int columns) {
    std::string text = "\nStatus for device CON:\n----------------------\n";
    text += "Columns=" + std::to_string(columns) + "\nLines=" + std::to_string(rows) + "\n\n";
    text += "Parallel ports:\n" + port_list(devices, "lp", "LPT", columns);
    text += "Serial ports:\n" + port_list(devices, "ttyS", "COM", columns);
    return text;
}

}  // namespace corvane
