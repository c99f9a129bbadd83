/*
 * Checks the mapping between the 256 CP437 codes and Unicode in both directions, then its encoding
 * as UTF-8. Spot values pin the forward table, a loop sends each code through both conversions,
 * and look-alike characters test the reverse lookup on its own, where -1 means that no code
 * exists.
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

TEST(Cp437, EveryCharacterMapsBackToItself) {
    for (int code = 1; code < 256; ++code) {
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
    }
    // Codes 0 and 32 both read as a space, so the reverse lookup can return just one of them. It
    // gives 32, which is why the loop starts at 1.
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(0)), 32);
}

TEST(Cp437, LookAlikesAndUnknownCharacters) {
    // Code 225 reads forward as U+00DF, so the round trip above never exercises beta.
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
    AppendUtf8(out, U'\U0001F600');
    EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace corvane::platform
