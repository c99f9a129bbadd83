// Local labels of option E: "!" or "!name" in the label field, referenced as "!" (the nearest
// such label after the line), "-!" (the nearest before), "!!" and "-!!" (the second nearest),
// and so on, with or without a name. Their positions are collected in pass 1; every pass sets
// their values, so that a later pass finds forward ones too.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel {

struct assembler_run;
struct symbol_record;

// Makes the line's label the local label `name` (without its "!"): run.line.label becomes the
// scratch record, which finish_local_label reads once the line is assembled.
void start_local_label(assembler_run& run, std::string_view name);

// Enters or updates the line's local label with the scratch record's value.
void finish_local_label(assembler_run& run);

// The `count`-th nearest local label called `name` after the current line, or with `backward`
// before it (the line's own label counts as before it); nullptr when there is none.
const struct local_label* find_local_label(const assembler_run& run, bool backward, int count,
                                           std::string_view name);

// A local label reference at text[pos] ("-" is part of it only where no term stands before it,
// which the caller decides): its length, or 0 when none starts there.
struct local_reference {
    bool backward = false;
    int count = 0;
    std::string_view name;
    int length = 0;
};
local_reference read_local_reference(const char* text, int pos, bool minus_allowed);

}  // namespace kestrel
