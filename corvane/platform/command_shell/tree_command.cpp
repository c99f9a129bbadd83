// TREE [drive:][path] [/F] [/A]: draws the directory tree below a directory (the current
// one by default), with the files of each directory under /F and plain ASCII under /A.
// Links to directories are shown but not followed, so the tree always ends.
#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/directory_entries.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/text_format.h"

namespace corvane {
namespace {

struct TreeStyle {
    std::string branch;   // a subdirectory that has more after it
    std::string last;     // the last subdirectory
    std::string through;  // the line continuing past a child
    std::string blank;
    bool files = false;
};

TreeStyle make_style(bool ascii, bool files) {
    if (ascii) return {"+---", "\\---", "|   ", "    ", files};
    return {"├───", "└───", "│   ", "    ", files};
}

// Writes the subtree of `dir`; false once the output was stopped.
bool write_subtree(CommandContext& context, const std::string& dir, const std::string& prefix,
                   const TreeStyle& style, bool& any_subdirectory) {
    std::vector<DirectoryEntry> entries = read_entries(dir, "*");
    std::vector<DirectoryEntry> subdirs;
    for (const DirectoryEntry& entry : entries) {
        if (entry.is_directory) subdirs.push_back(entry);
    }
    if (style.files) {
        bool shown = false;
        std::string lead = prefix + (subdirs.empty() ? style.blank : style.through);
        for (const DirectoryEntry& entry : entries) {
            if (entry.is_directory) continue;
            if (!context.out.write(lead + printable(entry.name) + "\n")) return false;
            shown = true;
        }
        std::string spacer = lead;
        while (!spacer.empty() && spacer.back() == ' ') spacer.pop_back();
        if (shown && !context.out.write(spacer + "\n")) return false;
    }
    for (size_t i = 0; i < subdirs.size(); ++i) {
        any_subdirectory = true;
        bool last = i + 1 == subdirs.size();
        if (!context.out.write(prefix + (last ? style.last : style.branch) +
                               printable(subdirs[i].name) + "\n"))
            return false;
        std::string child = dir == "/" ? "/" + subdirs[i].name : dir + "/" + subdirs[i].name;
        std::string child_prefix = prefix + (last ? style.blank : style.through);
        if (!write_subtree(context, child, child_prefix, style, any_subdirectory)) return false;
    }
    return true;
}

}  // namespace

void tree_command(CommandContext& context) {
    Arguments args = parse_arguments(context.rest);
    std::string bad = args.bad_switch;
    for (char sw : args.switches) {
        if (bad.empty() && sw != 'f' && sw != 'a') bad = std::string("/") + sw;
    }
    if (!bad.empty()) {
        context.out.write("Invalid switch - " + to_upper(bad) + "\n");
        return;
    }
    if (args.words.size() > 1) {
        context.out.write("Too many parameters - " + args.words[1] + "\n");
        return;
    }
    DosPath target = split_drive(args.words.empty() ? "" : args.words[0]);
    if (!drive_usable(context, target.drive)) return;
    std::string dir = to_linux_path(target.path, current_directory());
    if (!is_directory(dir)) {
        context.out.write("Invalid path - " + to_upper(target.path) + "\n");
        return;
    }
    if (!context.out.write("Directory PATH listing\n" + dos_form(dir) + "\n")) return;
    TreeStyle style = make_style(args.switches.find('a') != std::string::npos,
                                 args.switches.find('f') != std::string::npos);
    bool any_subdirectory = false;
    if (write_subtree(context, dir, "", style, any_subdirectory) && !any_subdirectory)
        context.out.write("No subdirectories exist\n");
}

}  // namespace corvane
