// Option settings of a run and the reading of option letters from the command line and from
// the KESTREL environment variable.
#pragma once

#include <string_view>

namespace kestrel {

struct options {
    bool binary = false;              // B: compressed object file, opened "wb"
    bool case_sensitive = false;      // C: names are not folded to upper case
    bool debug = false;               // D: hash-table dump at the end of the listing
    bool far_jumps = false;           // J
    bool k_tag = false;               // K: wanted; see use_k_tag()
    bool mdex = false;                // M: MDEX source conventions
    bool local_symbols = false;       // S: local symbols in the object (also OPTION SYMT)
    bool cross_reference = false;     // X: cross-reference listing (also OPTION XREF)
    bool extended = false;            // E: the source conventions of other assemblers of the family
    int label_length = 6;             // L: 6..32
    bool label_length_given = false;  // an L with a value in range was read
    int table_size = 2000;            // T: 20..10000

    // B turns K off and keeps it off, wherever the two stand.
    bool use_k_tag() const { return k_tag && !binary; }
    // E makes names significant up to 32 characters unless an L gave the length.
    void settle() {
        if (extended && !label_length_given) label_length = 32;
    }
};

// Reads option letters (without the leading "-" or "/"), left to right, either case; digits
// after L and T are their values. Values outside the ranges leave the setting unchanged.
// Returns false at the first letter that is not an option.
bool read_option_letters(options& opts, std::string_view letters);

}  // namespace kestrel
