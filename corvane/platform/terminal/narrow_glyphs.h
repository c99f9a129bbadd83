// Code page 437 in a terminal whose locale has no Unicode (LC_ALL=C, say): line-drawing,
// shade and a few symbol characters go through the terminal's alternate character set (the
// VT100 line-drawing set that curses knows), every other character becomes plain ASCII.
#pragma once

#include <cstdint>

namespace corvane::platform {

struct NarrowGlyph {
    char character;  // an ASCII character, or the VT100 code of an alternate-set character
    bool alternate;  // `character` names a character of the alternate set
};

// The narrow form of code page 437 character `code`.
NarrowGlyph NarrowGlyphFor(uint8_t code);

// The plain ASCII look-alike of `code` (lines as - | + and =, shades as #), for text written
// outside curses.
char AsciiLookAlike(uint8_t code);

}  // namespace corvane::platform
