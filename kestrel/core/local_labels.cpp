/*
 * Keeps local labels in one list ordered by line position and looks references up in it by
 * distance from the current line. A label's line first gets a scratch record to assemble into;
 * once its value is known, that value is copied into the list. Pass 1 appends entries, and later
 * passes update them in place through a cursor that moves along with the lines. References are
 * parsed separately, and the lookup then counts matching names forward or backward.
 */
#include "kestrel/core/local_labels.h"

#include <algorithm>
#include <cstring>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/scanner.h"

namespace kestrel {

namespace {

// The length is part of the comparison, so an unnamed label matches only an unnamed reference.
bool same_name(const local_label& label, std::string_view name) {
    return std::string_view(label.name, label.name_length) == name;
}

}  // namespace

void start_local_label(assembler_run& run, std::string_view name) {
    local_label_state& locals = run.locals;
    // A fresh record keeps the value and flags of the previous local label from leaking into this
    // one.
    locals.scratch = symbol_record{};
    // find_local_label cuts and folds names the same way; the two must stay alike or long names
    // would no longer match.
    locals.name_length = static_cast<uint8_t>(std::min<std::size_t>(name.size(), max_name_length));
    for (int i = 0; i < locals.name_length; ++i)
        locals.name[i] = name_char(run, name[static_cast<std::size_t>(i)]);
    run.line.label = &locals.scratch;
}

[[gnu::noinline]] void finish_local_label(assembler_run& run) {
    local_label_state& locals = run.locals;
    local_label entry;
    entry.position = run.line.position;
    entry.value = locals.scratch.value;
    entry.relocatable = locals.scratch.has(sym_relocatable);
    entry.name_length = locals.name_length;
    std::memcpy(entry.name, locals.name, locals.name_length);
    std::vector<local_label>& labels = locals.labels;
    if (locals.next < labels.size() && labels[locals.next].position == entry.position) {
        labels[locals.next++] = entry;
    } else if (run.pass == 1) {
        // Appending keeps the list sorted by position, which the binary search in find_local_label
        // needs. It may also move the entries, so pointers returned earlier are then no longer
        // valid.
        labels.push_back(entry);
        locals.next = labels.size();
    }
}

const local_label* find_local_label(const assembler_run& run, bool backward, int count,
                                    std::string_view written) {
    char folded[max_name_length];
    const std::size_t length = std::min<std::size_t>(written.size(), max_name_length);
    for (std::size_t i = 0; i < length; ++i) folded[i] = name_char(run, written[i]);
    const std::string_view name(folded, length);
    const std::vector<local_label>& labels = run.locals.labels;
    const uint32_t here = run.line.position;
    // The first label after the line.
    auto after =
        std::upper_bound(labels.begin(), labels.end(), here,
                         [](uint32_t at, const local_label& l) { return at < l.position; });
    // With same-named labels at 3, 7 and 12 and the current line at 7, `after` is the label at 12.
    // Backward, count 1 gives 7 and count 2 gives 3; forward, count 1 gives 12.
    if (backward) {
        for (auto it = after; it != labels.begin();) {
            --it;
            if (same_name(*it, name) && --count == 0) return &*it;
        }
        return nullptr;
    }
    // In pass 1 the labels further on are not entered yet, so a forward search ends in nullptr.
    for (auto it = after; it != labels.end(); ++it)
        if (same_name(*it, name) && --count == 0) return &*it;
    return nullptr;
}

local_reference read_local_reference(const char* text, int pos, bool minus_allowed) {
    local_reference ref;
    int at = pos;
    // A minus belongs to the reference only directly before "!"; in "-5" it is left for the
    // caller.
    if (minus_allowed && text[at] == '-' && text[at + 1] == '!') {
        ref.backward = true;
        ++at;
    }
    while (text[at] == '!') {
        ++ref.count;
        ++at;
    }
    if (ref.count == 0) return local_reference{};
    const int start = at;
    while (is_symbol_char(static_cast<unsigned char>(text[at])) && at - start < max_name_length)
        ++at;
    // The name is a view into the caller's text and is valid only while that text stays unchanged.
    ref.name = std::string_view(text + start, static_cast<std::size_t>(at - start));
    // The length covers the minus and the marks as well: "-!!AB" gives count 2, name "AB" and
    // length 5.
    ref.length = at - pos;
    return ref;
}

}  // namespace kestrel
