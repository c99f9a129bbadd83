// TREE [drive:][path] [/F] [/A]: draws the directory tree below a directory (the current
// one by default), with the files of each directory under /F and plain ASCII under /A.
// Links to directories are shown but not followed, so the tree always ends.
#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/directory_entries.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/text_format.h"

namespace corvane::command_shell {
namespace {

struct TreeStyle {
    std::string branch;   // a subdirectory that has more after it
    std::string last;     // the last subdirectory
    std::string through;  // the line continuing past a child
    std::string blank;
    bool files = false;
};

TreeStyle MakeStyle(bool ascii, bool files) {
    if (ascii) return {"+---", "\\---", "|   ", "    ", files};
    return {"├───", "└───", "│   ", "    ", files};
}

// Writes the subtree of `dir`; false once the output was stopped.
bool WriteSubtree(CommandContext& context, const std::string& dir, const std::string& prefix,
                  const TreeStyle& style, bool& anySubdirectory) {
    std::vector<DirectoryEntry> entries = ReadEntries(dir, "*");
    std::vector<DirectoryEntry> subdirs;
    for (const DirectoryEntry& entry : entries) {
        if (entry.isDirectory) subdirs.push_back(entry);
    }
    if (style.files) {
        bool shown = false;
        std::string lead = prefix + (subdirs.empty() ? style.blank : style.through);
        for (const DirectoryEntry& entry : entries) {
            if (entry.isDirectory) continue;
            if (!context.out.Write(lead + Printable(entry.name) + "\n")) return false;
            shown = true;
        }
        std::string spacer = lead;
        while (!spacer.empty() && spacer.back() == ' ') spacer.pop_back();
        if (shown && !context.out.Write(spacer + "\n")) return false;
    }
    for (size_t i = 0; i < subdirs.size(); ++i) {
        anySubdirectory = true;
        bool last = i + 1 == subdirs.size();
        if (!context.out.Write(prefix + (last ? style.last : style.branch) +
                               Printable(subdirs[i].name) + "\n"))
            return false;
        std::string child = dir == "/" ? "/" + subdirs[i].name : dir + "/" + subdirs[i].name;
        std::string childPrefix = prefix + (last ? style.blank : style.through);
        if (!WriteSubtree(context, child, childPrefix, style, anySubdirectory)) return false;
    }
    return true;
}

}  // namespace

void TreeCommand(CommandContext& context) {
    std::optional<Arguments> checked = CheckedArguments(context, "fa", 0, 1);
    if (!checked) return;
    const Arguments& args = *checked;
    DosPath target = SplitDrive(args.words.empty() ? "" : args.words[0]);
    if (!DriveUsable(context, target.drive)) return;
    std::string dir = ToLinuxPath(target.path, context.state.place.directory);
    if (!IsDirectory(dir)) {
        context.out.Write("Invalid path - " + ToUpper(target.path) + "\n");
        return;
    }
    if (!context.out.Write("Directory PATH listing\n" + DosForm(dir) + "\n")) return;
    TreeStyle style = MakeStyle(args.switches.find('a') != std::string::npos,
                                args.switches.find('f') != std::string::npos);
    bool anySubdirectory = false;
    if (WriteSubtree(context, dir, "", style, anySubdirectory) && !anySubdirectory)
        context.out.Write("No subdirectories exist\n");
}

}  // namespace corvane::command_shell
