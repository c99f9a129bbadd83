/*
 * Keeps the source lines of a disassembly by the place they start at, and names those that
 * something refers to. Lines are added first, then definitions and wanted lines are recorded by
 * line index, and assign_names fills in the names still missing. A lookup by place finds a
 * generated name only after that last step.
 */
#include "kestrel/objtool/disassembly_labels.h"

#include "kestrel/objtool/hex_text.h"

namespace kestrel::objtool {

namespace {

// The character added to the name of the second and later labelled lines at one address.
constexpr char occurrence_marks[] = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t most_occurrences = sizeof occurrence_marks;  // the first needs no mark

}  // namespace

void line_labels::add_line(uint32_t place, size_t section) {
    starts_[place].push_back(lines_.size());
    lines_.push_back({place, section});
    names_.emplace_back();
}

std::optional<size_t> line_labels::resolve(uint32_t place, std::optional<size_t> from) const {
    const auto found = starts_.find(place);
    if (found == starts_.end()) return std::nullopt;
    const std::vector<size_t>& lines = found->second;
    if (!from) return lines.back();
    const auto distance = [&](size_t line) { return line > *from ? line - *from : *from - line; };
    size_t best = lines.front();
    for (size_t line : lines) {
        if (lines_[line].section == lines_[*from].section) return line;
        if (distance(line) < distance(best)) best = line;
    }
    return best;
}

void line_labels::define(size_t line, const std::string& name) {
    if (names_[line].empty()) names_[line] = name;
}

// Generated names by line, for the wanted lines without a name.
std::map<size_t, std::string> line_labels::generated(const name_scheme& scheme,
                                                     bool suffixes) const {
    std::map<size_t, std::string> names;
    for (const auto& [place, lines] : starts_) {
        const std::string& prefix = (place & 0x10000) ? scheme.relocatable : scheme.absolute;
        // hex gives ">0010" for place >10010, and dropping its first character makes the name
        // L0010.
        const std::string name = prefix + hex(place & 0xFFFF).substr(1);
        size_t occurrence = 0;
        for (size_t line : lines) {
            // Lines that already have a name do not count, so they use up no mark: the second line
            // counted at >10010 becomes L00101.
            if (!wanted_.count(line) || !names_[line].empty()) continue;
            if (occurrence == 0) {
                names[line] = name;
            } else if (suffixes && occurrence < most_occurrences) {
                names[line] = name + occurrence_marks[occurrence - 1];
            }
            ++occurrence;
        }
    }
    return names;
}

name_scheme line_labels::assign_names(const std::set<std::string>& taken) {
    name_scheme scheme;
    // The result depends on the definitions and wanted lines recorded so far, so those must be
    // complete before the call.
    auto names = generated(scheme, true);
    bool clash = taken.count(scheme.base) > 0;
    for (const auto& [line, name] : names) clash = clash || taken.count(name) > 0;
    if (clash) {
        scheme = {"L_", "A_", "R_BASE"};
        names = generated(scheme, false);
    }
    for (const auto& [line, name] : names) names_[line] = name;
    return scheme;
}

const std::string* line_labels::name_at(uint32_t place, std::optional<size_t> from) const {
    const auto line = resolve(place, from);
    if (!line || names_[*line].empty()) return nullptr;
    return &names_[*line];
}

}  // namespace kestrel::objtool
