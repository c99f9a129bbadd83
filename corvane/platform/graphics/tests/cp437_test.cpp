/*
 * Checks the code page 437 conversions in both directions: chosen codes and named constants
 * against their Unicode characters, then a round trip over the whole page, and finally the UTF-8
 * bytes. The tests share no state and can run in any order.
 */
#include "corvane/platform/graphics/cp437.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(Cp437, KnownCharacters) {
    struct Case {
        int code;
        char32_t unicode;
    };
    // Codes below 32 are expected as their screen symbols, not as control characters; 0 and 32
    // both give a space, while 255 gives the separate no-break space.
    const Case cases[] = {
        {0, U' '},        {1, U'\u263A'},   {7, U'\u2022'},   {31, U'\u25BC'},  {32, U' '},
        {65, U'A'},       {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {158, U'\u20A7'},
        {176, U'\u2591'}, {177, U'\u2592'}, {179, U'\u2502'}, {196, U'\u2500'}, {205, U'\u2550'},
        {218, U'\u250C'}, {219, U'\u2588'}, {223, U'\u2580'}, {224, U'\u03B1'}, {225, U'\u00DF'},
        {249, U'\u2219'}, {250, U'\u00B7'}, {254, U'\u25A0'}, {255, U'\u00A0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c.code)), c.unicode) << "code " << c.code;
    }
}

// The named line, block and pointer characters are the ones their names and the Unicode
// box-drawing block say.
TEST(Cp437, NamedCharactersShowAsTheirNamesSay) {
    using namespace cp437;
    struct Case {
        char named;
        char32_t unicode;
    };
    const Case cases[] = {
        {kLineHorizontal, U'\u2500'},
        {kLineVertical, U'\u2502'},
        {kCornerTopLeft, U'\u250C'},
        {kCornerTopRight, U'\u2510'},
        {kCornerBottomLeft, U'\u2514'},
        {kCornerBottomRight, U'\u2518'},
        {kTeeDown, U'\u252C'},
        {kTeeUp, U'\u2534'},
        {kTeeRight, U'\u251C'},
        {kTeeLeft, U'\u2524'},
        {kCross, U'\u253C'},
        {kDoubleHorizontal, U'\u2550'},
        {kDoubleVertical, U'\u2551'},
        {kDoubleTopLeft, U'\u2554'},
        {kDoubleTopRight, U'\u2557'},
        {kDoubleBottomLeft, U'\u255A'},
        {kDoubleBottomRight, U'\u255D'},
        {kDoubleTeeDown, U'\u2566'},
        {kDoubleTeeUp, U'\u2569'},
        {kDoubleTeeRight, U'\u2560'},
        {kDoubleTeeLeft, U'\u2563'},
        {kDoubleCross, U'\u256C'},
        {kMediumShade, U'\u2592'},
        {kFullBlock, U'\u2588'},
        {kRightHalfBlock, U'\u2590'},
        {kPointerRight, U'\u25BA'},
        {kPointerLeft, U'\u25C4'},
    };
    for (const Case& c : cases) {
        // `named` is a plain char, which may be signed, so codes above 127 go through uint8_t
        // first; the further cast to int makes the message print a number.
        EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c.named)), c.unicode)
            << "code " << static_cast<int>(static_cast<uint8_t>(c.named));
    }
}

TEST(Cp437, EveryCharacterMapsBackToItself) {
    // Starts at 1 because code 0 shares the space with 32 and the way back can give only one of
    // them, 32. Passing also proves that codes 1 to 255 map to distinct characters.
    for (int code = 1; code < 256; ++code) {
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
    }
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(0)), 32);
}

TEST(Cp437, LookAlikesAndUnknownCharacters) {
    // Accepted one way only: 225 itself converts to U+00DF, the sharp s.
    EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 225);  // beta
    EXPECT_EQ(UnicodeToCp437(U'\u03BC'), 230);  // mu
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);   // euro sign
    EXPECT_EQ(UnicodeToCp437(U'\u00E3'), -1);   // a with tilde
}

TEST(Cp437, Utf8Encoding) {
    EXPECT_EQ(Cp437ToUtf8('A'), "A");
    EXPECT_EQ(Cp437ToUtf8(130), "\xC3\xA9");      // é
    EXPECT_EQ(Cp437ToUtf8(205), "\xE2\x95\x90");  // ═
    std::string out;
    // Covers the four-byte form directly, as no code page 437 character lies beyond U+FFFF.
    AppendUtf8(out, U'\U0001F600');
    EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace corvane::platform
