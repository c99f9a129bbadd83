// The file commands TYPE, DEL (ERASE), REN (RENAME), MD (MKDIR) and RD (RMDIR), working on
// the host's file system through its calls directly (never through sh), in the session's
// directory, with DOS names, paths and wildcards. COPY is in copy_command.cpp.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/directory_entries.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/file_access.h"
#include "corvane/platform/command_shell/wildcard.h"

namespace corvane::command_shell {
namespace {

constexpr char kAccessDenied[] = "Access denied\n";

bool IsAllFiles(const FileSelection& selection) {
    return selection.wholeDirectory || selection.pattern == "*" || selection.pattern == "*.*";
}

// DEL /P asks for each file; the others go without asking.
bool DeleteOne(CommandContext& context, const FileSelection& selection, const DirectoryEntry& entry,
               bool ask) {
    std::string path = JoinPath(selection.dir, entry.name);
    if (ask && AskLetter(context.console,
                         DosForm(selection.dir) + "\\" + entry.name + ",    Delete (Y/N)?", "yn",
                         'n') != 'y')
        return false;
    if (unlink(path.c_str()) == 0) return true;
    context.out.Write(errno == ENOENT ? "File not found\n" : kAccessDenied);
    return false;
}

// Renames one file in `dir`; false (with the message written) when it cannot.
bool RenameOne(CommandContext& context, const std::string& dir, const std::string& name,
               const std::string& newName) {
    std::string from = JoinPath(dir, name), to = JoinPath(dir, newName);
    if (from == to) return true;
    int error = RenameWithoutReplacing(from, to);
    if (error == 0) return true;
    context.out.Write(error == EEXIST || error == ENOENT ? "Duplicate file name or file not found\n"
                                                         : kAccessDenied);
    return false;
}

// True when `dir` is the session's directory or one that holds it.
bool HoldsCurrentDirectory(const std::string& dir, const std::string& cwd) {
    return cwd == dir || (cwd.size() > dir.size() && cwd.compare(0, dir.size(), dir) == 0 &&
                          (dir == "/" || cwd[dir.size()] == '/'));
}

}  // namespace

// TYPE [drive:][path]filename: shows a text file.
void TypeCommand(CommandContext& context) {
    std::optional<Arguments> args = CheckedArguments(context, "", 1, 1);
    if (!args) return;
    const std::string& name = args->words[0];
    std::optional<DosPath> target = OnUsableDrive(context, name);
    if (!target) return;
    if (HasWildcards(target->path)) {
        context.out.Write("Invalid filename or file not found\n");
        return;
    }
    std::string path = ToLinuxPath(target->path, context.state.place.directory);
    std::string text;
    int error = ReadWholeFile(path, text);
    if (error == ENOENT || error == ENOTDIR) {
        context.out.Write("File not found - " + ToUpper(name) + "\n");
    } else if (error != 0) {
        context.out.Write(kAccessDenied);
    } else {
        context.out.Write(ShownText(text));
    }
}

// DEL [drive:][path]filename [/P]: deletes files (never directories); every file of a
// directory only after "Are you sure".
void DelCommand(CommandContext& context) {
    std::optional<Arguments> args = CheckedArguments(context, "p", 1, 1);
    if (!args) return;
    std::optional<DosPath> target = OnUsableDrive(context, args->words[0]);
    if (!target) return;
    FileSelection selection = SelectFiles(target->path, context.state.place.directory);
    std::vector<DirectoryEntry> files = SelectedFiles(selection);
    if (files.empty()) {
        context.out.Write("File not found\n");
        return;
    }
    bool ask = args->switches.find('p') != std::string::npos;
    if (!ask && IsAllFiles(selection) &&
        AskLetter(context.console, "All files in directory will be deleted! Are you sure (Y/N)?",
                  "yn", 'n') != 'y')
        return;
    for (const DirectoryEntry& entry : files) DeleteOne(context, selection, entry, ask);
}

// REN [drive:][path]filename newname: renames files in their directory; wildcards in both
// names ("ren *.txt *.bak").
void RenCommand(CommandContext& context) {
    std::optional<Arguments> args = CheckedArguments(context, "", 2, 2);
    if (!args) return;
    const std::string& newName = args->words[1];
    if (newName.find_first_of("\\/:") != std::string::npos) {
        context.out.Write("Invalid parameter - " + ToUpper(newName) + "\n");
        return;
    }
    std::optional<DosPath> target = OnUsableDrive(context, args->words[0]);
    if (!target) return;
    FileSelection selection = SelectFiles(target->path, context.state.place.directory);
    std::vector<DirectoryEntry> files;
    if (!selection.wholeDirectory) files = SelectedFiles(selection);
    if (files.empty()) {
        context.out.Write("Duplicate file name or file not found\n");
        return;
    }
    for (const DirectoryEntry& entry : files) {
        std::string formed = ApplyNameTemplate(newName, entry.name);
        if (!RenameOne(context, selection.dir, entry.name, formed)) return;
    }
}

// MD [drive:]path: makes a directory.
void MdCommand(CommandContext& context) {
    std::optional<Arguments> args = CheckedArguments(context, "", 1, 1);
    if (!args) return;
    std::optional<DosPath> target = OnUsableDrive(context, args->words[0]);
    if (!target) return;
    std::string path = ToLinuxPath(target->path, context.state.place.directory);
    if (mkdir(path.c_str(), 0777) != 0) context.out.Write("Unable to create directory\n");
}

// RD [drive:]path: removes an empty directory, never the session's current one.
void RdCommand(CommandContext& context) {
    std::optional<Arguments> args = CheckedArguments(context, "", 1, 1);
    if (!args) return;
    std::optional<DosPath> target = OnUsableDrive(context, args->words[0]);
    if (!target) return;
    const std::string& cwd = context.state.place.directory;
    std::string path = ToLinuxPath(target->path, cwd);
    if (IsDirectory(path) && HoldsCurrentDirectory(path, cwd)) {
        context.out.Write("Attempt to remove current directory - " + ToUpper(args->words[0]) +
                          "\n");
        return;
    }
    if (rmdir(path.c_str()) == 0) return;
    bool denied = errno == EACCES || errno == EPERM || errno == EROFS || errno == EBUSY;
    context.out.Write(denied ? kAccessDenied
                             : "Invalid path, not directory,\nor directory not empty\n");
}

}  // namespace corvane::command_shell
