/*
 * Applies a string of option letters to the settings, with one index that moves through the
 * letters and, after L and T, through their digits. Letters only switch settings on, so several
 * strings can be read into the same options one after another, and a later valid L or T replaces
 * an earlier one.
 */
#include "kestrel/core/options.h"

#include <cctype>

namespace kestrel {

namespace {

// Reads the decimal digits at letters[i...]; returns -1 when there are none. Long runs of
// digits saturate instead of overflowing.
int read_number(std::string_view letters, std::size_t& i) {
    int value = -1;
    while (i < letters.size() && std::isdigit(static_cast<unsigned char>(letters[i]))) {
        int digit = letters[i] - '0';
        // The last step that still multiplies gives at most 100000 * 10 + 9 = 1000009; further
        // digits are consumed without changing the value.
        value = value < 0 ? digit : (value > 100000 ? value : value * 10 + digit);
        ++i;
    }
    return value;
}

}  // namespace

bool read_option_letters(options& opts, std::string_view letters) {
    std::size_t i = 0;
    while (i < letters.size()) {
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letters[i++])));
        switch (letter) {
            case 'B':
                opts.binary = true;
                break;
            case 'C':
                opts.case_sensitive = true;
                break;
            case 'D':
                opts.debug = true;
                break;
            case 'E':
                opts.extended = true;
                break;
            case 'J':
                opts.far_jumps = true;
                break;
            case 'K':
                opts.k_tag = true;
                break;
            case 'M':
                opts.mdex = true;
                break;
            case 'S':
                opts.local_symbols = true;
                break;
            case 'X':
                opts.cross_reference = true;
                break;
            case 'L': {
                int n = read_number(letters, i);
                if (n >= 6 && n <= 32) {
                    opts.label_length = n;
                    // Recorded even for L6, the default length, so that settle() does not raise it
                    // to 32 under E.
                    opts.label_length_given = true;
                }
                break;
            }
            case 'T': {
                int n = read_number(letters, i);
                // A missing number arrives as -1 and fails the range test like any other bad
                // value.
                if (n >= 20 && n <= 10000) opts.table_size = n;
                break;
            }
            default:
                // Letters before this one have already taken effect.
                return false;
        }
    }
    return true;
}

}  // namespace kestrel
