/*
 * Renders a flag word as fixed-width text, lowest bits first: 0x0030 becomes "SR" and one blank.
 */
#include "kestrel/core/error_flags.h"

namespace kestrel {

void format_flags_field(uint16_t flags, char out[4]) {
    int n = 0;
    for (int i = 0; i < error_letter_count && n < 3; ++i)
        if (flags & (1u << i)) out[n++] = error_letters[i];
    while (n < 3) out[n++] = ' ';
    out[3] = '\0';
}

}  // namespace kestrel
