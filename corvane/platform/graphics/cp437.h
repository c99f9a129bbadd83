// Code page 437: the 256 characters of the PC screen and their Unicode equivalents.
// Used to find glyphs in Unicode fonts and to write screens as UTF-8 text.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::platform {

// The Unicode character that shows like code page 437 character `code`. Character 0 maps
// to a blank (U+0020) because that is how it shows on screen; 1-31 and 127 map to their
// glyphs (smileys, arrows, the house), 255 to the no-break space.
char32_t Cp437ToUnicode(uint8_t code);

// The code page 437 character for a Unicode character, or -1 when it has none.
// The blank U+0020 gives 32. Besides the canonical table, a few look-alikes are accepted
// (Greek beta for 225, micro for mu, the ohm sign for omega).
int UnicodeToCp437(char32_t character);

// Appends `character` to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// The UTF-8 form of code page 437 character `code`.
std::string Cp437ToUtf8(uint8_t code);

}  // namespace corvane::platform
