// Code page 437: the 256 characters of the PC screen, their Unicode equivalents (to find glyphs
// in Unicode fonts and to write screens as UTF-8 text) and the names of the line, block and
// pointer characters that programs draw their frames with.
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

namespace corvane::platform::cp437 {

// Single lines.
inline constexpr char kLineHorizontal = '\xC4';     // ─ 196
inline constexpr char kLineVertical = '\xB3';       // │ 179
inline constexpr char kCornerTopLeft = '\xDA';      // ┌ 218
inline constexpr char kCornerTopRight = '\xBF';     // ┐ 191
inline constexpr char kCornerBottomLeft = '\xC0';   // └ 192
inline constexpr char kCornerBottomRight = '\xD9';  // ┘ 217
inline constexpr char kTeeDown = '\xC2';            // ┬ 194
inline constexpr char kTeeUp = '\xC1';              // ┴ 193
inline constexpr char kTeeRight = '\xC3';           // ├ 195
inline constexpr char kTeeLeft = '\xB4';            // ┤ 180
inline constexpr char kCross = '\xC5';              // ┼ 197

// Double lines.
inline constexpr char kDoubleHorizontal = '\xCD';   // ═ 205
inline constexpr char kDoubleVertical = '\xBA';     // ║ 186
inline constexpr char kDoubleTopLeft = '\xC9';      // ╔ 201
inline constexpr char kDoubleTopRight = '\xBB';     // ╗ 187
inline constexpr char kDoubleBottomLeft = '\xC8';   // ╚ 200
inline constexpr char kDoubleBottomRight = '\xBC';  // ╝ 188
inline constexpr char kDoubleTeeDown = '\xCB';      // ╦ 203
inline constexpr char kDoubleTeeUp = '\xCA';        // ╩ 202
inline constexpr char kDoubleTeeRight = '\xCC';     // ╠ 204
inline constexpr char kDoubleTeeLeft = '\xB9';      // ╣ 185
inline constexpr char kDoubleCross = '\xCE';        // ╬ 206

// Blocks and pointers.
inline constexpr char kMediumShade = '\xB1';     // ▒ 177
inline constexpr char kFullBlock = '\xDB';       // █ 219
inline constexpr char kRightHalfBlock = '\xDE';  // ▐ 222
inline constexpr char kPointerRight = '\x10';    // ► 16
inline constexpr char kPointerLeft = '\x11';     // ◄ 17

}  // namespace corvane::platform::cp437
