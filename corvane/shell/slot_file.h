// "Slots.dat": the user's own programs for the slot items of the menu, one line per slot
// ("CODE | LABEL | COMMAND LINE"). Reading checks every line and the file's ownership and
// permissions; what cannot be used is skipped with a message naming the line and the reason.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::shell {

inline constexpr const char* kSlotFileName = "Slots.dat";
// Longer lines are skipped; a larger file is skipped whole.
inline constexpr std::size_t kMaxSlotLineBytes = 1024;
inline constexpr std::size_t kMaxSlotFileBytes = 1024 * 1024;

// One bound slot: its selection code, its label as the user wrote it (UTF-8, trimmed) and
// the command line handed to the command interpreter.
struct SlotBinding {
    int code = 0;
    std::string label;
    std::string command;
};

// What reading gave: the usable lines and, in file order, one message per skipped line (or
// one for the whole file), as the user is shown them.
struct SlotFile {
    std::vector<SlotBinding> bindings;
    std::vector<std::string> problems;

    // The binding of `code`, or nullptr.
    const SlotBinding* Find(int code) const;
};

// Checks the bytes of a slot file called `name` (the name the messages use).
SlotFile ParseSlotFile(std::string_view bytes, const std::string& name);

// Why a file of `owner` with permission bits `mode` must not be run by `user`: owned by
// someone other than `user` or root, or writable by group or others. Empty when it may.
std::string SlotFileSafetyProblem(const std::string& name, unsigned owner, unsigned mode,
                                  unsigned user);

// Reads the slot file at `path`. A missing file gives an empty result without problems;
// a file that is not a regular file, cannot be read, is too large, or may be changed by
// another user (group- or world-writable, or owned by someone other than this user or
// root) is skipped whole, with one message.
SlotFile ReadSlotFile(const std::string& path);

}  // namespace corvane::shell
