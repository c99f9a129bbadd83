// COPY source [destination] [/Y]: copies files through the file system's calls, in the
// session's directory. The source may be a pattern or a directory (all its files); the
// destination a directory, a name pattern ("*.bak") or one file, which then receives all
// sources one after the other, as DOS joins them. An existing file is replaced only after
// "Overwrite NAME (Yes/No/All)?", or at once with /Y.
#include <sys/stat.h>

#include <cerrno>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/directory_entries.h"
#include "corvane/platform/command_shell/file_access.h"
#include "corvane/platform/command_shell/text_format.h"
#include "corvane/platform/command_shell/wildcard.h"

namespace corvane::command_shell {
namespace {

// Where the copies go.
struct CopyTarget {
    enum Kind { kIntoDirectory, kNamePattern, kOneFile } kind = kIntoDirectory;
    std::string dir;   // Linux path
    std::string name;  // pattern or file name
};

CopyTarget PlanTarget(const std::string& path, const std::string& cwd) {
    CopyTarget target;
    std::string whole = ToLinuxPath(path, cwd);
    if (path.empty() || (IsDirectory(whole) && !HasWildcards(path))) {
        target.dir = whole;
        return target;
    }
    size_t sep = path.find_last_of("\\/");
    target.dir = ToLinuxPath(sep == std::string::npos ? "" : path.substr(0, sep + 1), cwd);
    target.name = sep == std::string::npos ? path : path.substr(sep + 1);
    target.kind = HasWildcards(target.name) ? CopyTarget::kNamePattern : CopyTarget::kOneFile;
    return target;
}

std::string TargetName(const CopyTarget& target, const std::string& sourceName) {
    if (target.kind == CopyTarget::kIntoDirectory) return sourceName;
    if (target.kind == CopyTarget::kNamePattern) return ApplyNameTemplate(target.name, sourceName);
    return target.name;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string CopyFailure(int error) {
    if (error == ENOSPC) return "Insufficient disk space\n";
    if (error == ENOENT || error == ENOTDIR) return "Path not found\n";
    return "Access denied\n";
}

class Copier {
  public:
    Copier(CommandContext& context, CopyTarget target, bool replaceAll)
        : context_(context), target_(std::move(target)), replaceAll_(replaceAll) {}

    // Copies one source file; true when its bytes reached the target.
    bool Copy(const std::string& dir, const std::string& name) {
        std::string from = JoinPath(dir, name);
        std::string targetName = TargetName(target_, name);
        std::string to = JoinPath(target_.dir, targetName);
        if (SameFile(from, to)) {
            context_.out.Write("File cannot be copied onto itself\n");
            return false;
        }
        if (IsDirectory(to)) {
            context_.out.Write("Access denied\n");
            return false;
        }
        bool append = target_.kind == CopyTarget::kOneFile && joined_;
        if (!append && Exists(to) && !MayReplace(targetName)) return false;
        int error = CopyFileBytes(from, to, append);
        if (error != 0) {
            context_.out.Write(CopyFailure(error));
            return false;
        }
        joined_ = true;
        return true;
    }

  private:
    bool MayReplace(const std::string& name) {
        if (replaceAll_) return true;
        char answer =
            AskLetter(context_.console, "Overwrite " + name + " (Yes/No/All)?", "yna", 'n');
        if (answer == 'a') replaceAll_ = true;
        return answer != 'n';
    }

    CommandContext& context_;
    CopyTarget target_;
    bool replaceAll_;
    bool joined_ = false;  // a source already went into the one target file
};

}  // namespace

void CopyCommand(CommandContext& context) {
    std::optional<Arguments> args = CheckedArguments(context, "abvy", 1, 2);
    if (!args) return;
    std::optional<DosPath> source = OnUsableDrive(context, args->words[0]);
    if (!source) return;
    std::optional<DosPath> destination =
        OnUsableDrive(context, args->words.size() > 1 ? args->words[1] : "");
    if (!destination) return;
    const std::string& cwd = context.state.place.directory;
    FileSelection selection = SelectFiles(source->path, cwd);
    std::vector<DirectoryEntry> files = SelectedFiles(selection);
    if (files.empty()) {
        context.out.Write("File not found - " + ToUpper(args->words[0]) + "\n");
        context.out.Write("        0 file(s) copied\n");
        return;
    }
    CopyTarget target = PlanTarget(destination->path, cwd);
    bool oneFile = target.kind == CopyTarget::kOneFile;
    bool showNames = selection.wholeDirectory || HasWildcards(selection.pattern);
    Copier copier(context, target, args->switches.find('y') != std::string::npos);
    int copied = 0;
    for (const DirectoryEntry& file : files) {
        if (showNames) context.out.Write(Printable(file.name) + "\n");
        if (copier.Copy(selection.dir, file.name)) ++copied;
    }
    if (oneFile && copied > 1) copied = 1;
    context.out.Write(PadLeft(std::to_string(copied), 9) + " file(s) copied\n");
}

}  // namespace corvane::command_shell
