// DIR [drive:][path][pattern] [/P] [/W]: lists the matching entries of a directory with
// date, time and size (or names only with /W), pausing after each screenful with /P.
#include <algorithm>
#include <ctime>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/directory_entries.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/text_format.h"

namespace corvane::command_shell {
namespace {

constexpr int kWideSlot = 16;

// DIR shows a link as what it leads to (TREE, which must end, does not follow links).
bool ShownAsDirectory(const DirectoryEntry& entry) {
    return entry.isDirectory || entry.linksToDirectory;
}

std::string DateAndTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // tm_mon counts from 0 and tm_year from 1900, hence the additions; the time is in the local
    // zone.
    return TwoDigits(local.tm_mon + 1) + "-" + TwoDigits(local.tm_mday) + "-" +
           std::to_string(local.tm_year + 1900) + "  " + TwoDigits(local.tm_hour) + ":" +
           TwoDigits(local.tm_min);
}

std::string LongLine(const DirectoryEntry& entry) {
    // Both forms fill 15 columns so that the names line up: "<DIR>" and ten blanks, or the size
    // padded to 14 and one blank.
    std::string size =
        ShownAsDirectory(entry) ? "<DIR>          " : PadLeft(WithCommas(entry.size), 14) + " ";
    return DateAndTime(entry.modified) + "    " + size + Printable(entry.name) + "\n";
}

bool WriteLong(CommandContext& context, const std::vector<DirectoryEntry>& entries) {
    for (const DirectoryEntry& entry : entries) {
        // A false result from Write ends the listing at once, and DirCommand then leaves out the
        // totals as well.
        if (!context.out.Write(LongLine(entry))) return false;
    }
    return true;
}

// Names side by side in slots of 16 columns; directories in brackets.
bool WriteWide(CommandContext& context, const std::vector<DirectoryEntry>& entries) {
    // A row has room for at least one slot, however narrow the console is.
    const int columns = std::max(kWideSlot, context.console.Columns());
    std::string line;
    int width = 0;
    for (const DirectoryEntry& entry : entries) {
        std::string name = Printable(ShownAsDirectory(entry) ? "[" + entry.name + "]" : entry.name);
        // The extra 1 keeps a blank after the name: 15 columns fit in one slot, 16 take two.
        int slots = DisplayWidth(name) / kWideSlot + 1;
        // Testing `width` first keeps a name wider than the console from writing an empty row
        // before its own. With 80 columns, a two-slot name at width 64 would reach 96, so it
        // starts a new row.
        if (width > 0 && width + slots * kWideSlot > columns) {
            if (!context.out.Write(Trim(line) + "\n")) return false;
            line.clear();
            width = 0;
        }
        line += PadRight(name, slots * kWideSlot);
        width += slots * kWideSlot;
    }
    // The last row is still held in `line`, as the loop writes a row only when the next name does
    // not fit.
    return line.empty() || context.out.Write(Trim(line) + "\n");
}

void WriteTotals(CommandContext& context, const std::vector<DirectoryEntry>& entries,
                 const std::string& dir) {
    std::int64_t files = 0, dirs = 0, bytes = 0;
    for (const DirectoryEntry& entry : entries) {
        if (ShownAsDirectory(entry)) {
            ++dirs;
        } else {
            ++files;
            bytes += entry.size;
        }
    }
    std::string text =
        PadLeft(WithCommas(files), 16) + " File(s) " + PadLeft(WithCommas(bytes), 14) + " bytes\n";
    text += PadLeft(WithCommas(dirs), 16) + " Dir(s)";
    std::int64_t free = context.host.FreeDiskBytes(dir);
    // A negative figure is taken as unavailable, and the free space is then left out of the line.
    if (free >= 0) text += "  " + PadLeft(WithCommas(free), 14) + " bytes free";
    context.out.Write(text + "\n");
}

}  // namespace

void DirCommand(CommandContext& context) {
    std::optional<Arguments> checked = CheckedArguments(context, "pw", 0, 1);
    if (!checked) return;
    const Arguments& args = *checked;
    DosPath target = SplitDrive(args.words.empty() ? "" : args.words[0]);
    if (!DriveUsable(context, target.drive)) return;
    FileSelection listing = SelectFiles(target.path, context.state.place.directory);
    if (!listing.found) {
        context.out.Write("File not found\n");
        return;
    }
    if (args.switches.find('p') != std::string::npos)
        context.out.PageWith("Press any key to continue . . .");
    std::vector<DirectoryEntry> entries = ReadEntries(listing.dir, listing.pattern);
    if (!context.out.Write("\n Directory of " + DosForm(listing.dir) + "\n\n")) return;
    if (entries.empty()) {
        context.out.Write("File not found\n");
        return;
    }
    bool wide = args.switches.find('w') != std::string::npos;
    bool going = wide ? WriteWide(context, entries) : WriteLong(context, entries);
    if (going) WriteTotals(context, entries, listing.dir);
}

}  // namespace corvane::command_shell
