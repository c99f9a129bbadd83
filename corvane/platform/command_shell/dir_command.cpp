// DIR [drive:][path][pattern] [/P] [/W]: lists the matching entries of a directory with
// date, time and size (or names only with /W), pausing after each screenful with /P.
#include <algorithm>
#include <ctime>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/directory_entries.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/text_format.h"
#include "corvane/platform/command_shell/wildcard.h"

namespace corvane {
namespace {

constexpr int kWideSlot = 16;

struct Listing {
    bool found = false;
    std::string dir;
    std::string pattern = "*";
};

// Which directory and pattern a DIR argument names: a directory itself, or a pattern (or
// one name) in a directory.
Listing locate(const std::string& path, const std::string& cwd) {
    Listing listing;
    std::string whole = to_linux_path(path, cwd);
    if (is_directory(whole) && !has_wildcards(path)) {
        listing.found = true;
        listing.dir = whole;
        return listing;
    }
    size_t sep = path.find_last_of("\\/");
    std::string dir_part = sep == std::string::npos ? "" : path.substr(0, sep + 1);
    std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    listing.dir = to_linux_path(dir_part, cwd);
    listing.found = is_directory(listing.dir);
    if (!name.empty()) listing.pattern = name;
    return listing;
}

// DIR shows a link as what it leads to (TREE, which must end, does not follow links).
bool shown_as_directory(const DirectoryEntry& entry) {
    return entry.is_directory || entry.links_to_directory;
}

std::string date_and_time(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return two_digits(local.tm_mon + 1) + "-" + two_digits(local.tm_mday) + "-" +
           std::to_string(local.tm_year + 1900) + "  " + two_digits(local.tm_hour) + ":" +
           two_digits(local.tm_min);
}

std::string long_line(const DirectoryEntry& entry) {
    std::string size =
        shown_as_directory(entry) ? "<DIR>          " : pad_left(with_commas(entry.size), 14) + " ";
    return date_and_time(entry.modified) + "    " + size + printable(entry.name) + "\n";
}

bool write_long(CommandContext& context, const std::vector<DirectoryEntry>& entries) {
    for (const DirectoryEntry& entry : entries) {
        if (!context.out.write(long_line(entry))) return false;
    }
    return true;
}

// Names side by side in slots of 16 columns; directories in brackets.
bool write_wide(CommandContext& context, const std::vector<DirectoryEntry>& entries) {
    const int columns = std::max(kWideSlot, context.console.columns());
    std::string line;
    int width = 0;
    for (const DirectoryEntry& entry : entries) {
        std::string name =
            printable(shown_as_directory(entry) ? "[" + entry.name + "]" : entry.name);
        int slots = display_width(name) / kWideSlot + 1;
        if (width > 0 && width + slots * kWideSlot > columns) {
            if (!context.out.write(trim(line) + "\n")) return false;
            line.clear();
            width = 0;
        }
        line += pad_right(name, slots * kWideSlot);
        width += slots * kWideSlot;
    }
    return line.empty() || context.out.write(trim(line) + "\n");
}

void write_totals(CommandContext& context, const std::vector<DirectoryEntry>& entries,
                  const std::string& dir) {
    std::int64_t files = 0, dirs = 0, bytes = 0;
    for (const DirectoryEntry& entry : entries) {
        if (shown_as_directory(entry)) {
            ++dirs;
        } else {
            ++files;
            bytes += entry.size;
        }
    }
    std::string text = pad_left(with_commas(files), 16) + " File(s) " +
                       pad_left(with_commas(bytes), 14) + " bytes\n";
    text += pad_left(with_commas(dirs), 16) + " Dir(s)";
    std::int64_t free = context.host.free_disk_bytes(dir);
    if (free >= 0) text += "  " + pad_left(with_commas(free), 14) + " bytes free";
    context.out.write(text + "\n");
}

// Reports a bad switch or a second path; false when the arguments are unusable.
bool check_arguments(CommandContext& context, const Arguments& args) {
    std::string bad = args.bad_switch;
    for (char sw : args.switches) {
        if (bad.empty() && sw != 'p' && sw != 'w') bad = std::string("/") + sw;
    }
    if (!bad.empty()) {
        context.out.write("Invalid switch - " + to_upper(bad) + "\n");
        return false;
    }
    if (args.words.size() > 1) {
        context.out.write("Too many parameters - " + args.words[1] + "\n");
        return false;
    }
    return true;
}

}  // namespace

void dir_command(CommandContext& context) {
    Arguments args = parse_arguments(context.rest);
    if (!check_arguments(context, args)) return;
    DosPath target = split_drive(args.words.empty() ? "" : args.words[0]);
    if (!drive_usable(context, target.drive)) return;
    Listing listing = locate(target.path, current_directory());
    if (!listing.found) {
        context.out.write("File not found\n");
        return;
    }
    if (args.switches.find('p') != std::string::npos)
        context.out.page_with("Press any key to continue . . .");
    std::vector<DirectoryEntry> entries = read_entries(listing.dir, listing.pattern);
    if (!context.out.write("\n Directory of " + dos_form(listing.dir) + "\n\n")) return;
    if (entries.empty()) {
        context.out.write("File not found\n");
        return;
    }
    bool wide = args.switches.find('w') != std::string::npos;
    bool going = wide ? write_wide(context, entries) : write_long(context, entries);
    if (going) write_totals(context, entries, listing.dir);
}

}  // namespace corvane
