// The labels of a disassembly: which source line each defined or generated name stands on, and
// which line a reference to an address means when several sections of a module load that
// address (overlays, banks), so that every label is defined once and means its own section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrel::objtool {

// A place in the module: the relocatable bit (0x10000) and the address.
inline uint32_t place_of(bool relocatable, uint16_t address) {
    return (relocatable ? 0x10000u : 0u) | address;
}

// Generated names: relocatable and absolute labels and the relocatable origin.
struct name_scheme {
    std::string relocatable = "L", absolute = "A", base = "RBASE";
};

class line_labels {
  public:
    // Lines are added in file order, each with its place and the index of its section.
    void add_line(uint32_t place, size_t section);

    // The line that a reference to `place` from line `from` means: the one that starts there in
    // the same section, else the nearest one that starts there (a bank's code is written
    // together). Without `from` (definitions, the entry), the last one, which a loader leaves
    // in memory.
    std::optional<size_t> resolve(uint32_t place, std::optional<size_t> from) const;

    // A name the module gives the line (a definition); the first one stays.
    void define(size_t line, const std::string& name);
    // The line gets a generated name unless it has one.
    void want(size_t line) { wanted_.insert(line); }

    // Names every wanted line without a name: L or A and the address, with one more character
    // for the second and later labelled lines at one address (up to 36 of them). If one of the
    // names, or the base, is in `taken`, the scheme L_, A_, R_BASE is used instead, where only
    // the first line at an address gets a name. Lines beyond that stay without one, and
    // references to them are written as numbers. Returns the scheme used.
    name_scheme assign_names(const std::set<std::string>& taken);

    // The line's name; empty for none.
    const std::string& name(size_t line) const { return names_[line]; }
    // The name of the line that `resolve` gives; nullptr when it has none.
    const std::string* name_at(uint32_t place, std::optional<size_t> from) const;

  private:
    struct line_place {
        uint32_t place;
        size_t section;
    };
    std::map<size_t, std::string> generated(const name_scheme& scheme, bool suffixes) const;

    std::vector<line_place> lines_;
    std::map<uint32_t, std::vector<size_t>> starts_;  // lines by place, in file order
    std::vector<std::string> names_;
    std::set<size_t> wanted_;
};

}  // namespace kestrel::objtool
