#include "corvane/platform/terminal/narrow_glyphs.h"

#include <string_view>

namespace corvane::platform {
namespace {

// ASCII look-alikes of characters 0-31 (the glyphs of control codes) and 128-255.
constexpr std::string_view kLowAscii = " oov****#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighAscii =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"  // the fractions as per cent signs
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_||\""
    "aBGpSsutFOOd8fen"
    "=+><()/~o**vn2# ";

// The box-drawing characters 179-218, single and double lines alike, as the VT100 line
// pieces with the same arms: x vertical, q horizontal, l k m j corners, t u v w tees, n cross.
constexpr std::string_view kBoxPieces = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
constexpr uint8_t kFirstBox = 179;

// Other characters with an alternate-set counterpart.
struct AlternateEntry {
    uint8_t code;
    char character;
};
constexpr AlternateEntry kAlternates[] = {
    {4, '`'},   {16, '+'},  {17, ','},  {24, '-'},  {25, '.'},  {26, '+'},  {27, ','},
    {30, '-'},  {31, '.'},  {156, '}'}, {176, 'h'}, {177, 'a'}, {178, 'a'}, {219, '0'},
    {220, '0'}, {221, '0'}, {222, '0'}, {223, '0'}, {227, '{'}, {241, 'g'}, {242, 'z'},
    {243, 'y'}, {248, 'f'}, {249, '~'}, {250, '~'}, {254, '0'},
};

}  // namespace

NarrowGlyph NarrowGlyphFor(uint8_t code) {
    if (code >= kFirstBox && code < kFirstBox + kBoxPieces.size()) {
        return {kBoxPieces[code - kFirstBox], true};
    }
    for (const AlternateEntry& entry : kAlternates) {
        if (entry.code == code) return {entry.character, true};
    }
    return {AsciiLookAlike(code), false};
}

char AsciiLookAlike(uint8_t code) {
    if (code < 32) return kLowAscii[code];
    if (code == 127) return '^';
    if (code < 128) return static_cast<char>(code);
    return kHighAscii[code - 128];
}

}  // namespace corvane::platform
