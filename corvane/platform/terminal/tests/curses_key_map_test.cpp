/*
 * Checks the translation of terminal input into PC key strings: one byte for a plain character, a
 * NUL and a second byte for an extended key, or an empty string for input with no PC key. Four
 * entry points are covered, for curses key codes, plain characters, characters typed with Alt, and
 * the text that follows an Esc. Tables drive the first and last, and the tests share no state, so
 * a case can be added or run alone.
 */
#include "corvane/platform/terminal/curses_key_map.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

std::string Ext(int scan) {
    // The initializer list gives a string of exactly two bytes; a literal passed as a char pointer
    // would end at the leading NUL and come out empty.
    return std::string{'\0', static_cast<char>(scan)};
}

struct CursesCase {
    const char* name;
    int key;
    // A std::string, because the leading NUL of an extended key must survive; empty means that no
    // key is delivered.
    std::string expected;
};

class CursesKeyTest : public ::testing::TestWithParam<CursesCase> {};

TEST_P(CursesKeyTest, DeliversPcCodes) {
    const CursesCase& c = GetParam();
    EXPECT_EQ(PcKeyForCursesKey(c.key), c.expected) << c.name;
    // A newly constructed map must agree with the free function on each key listed here, so a
    // change to one has to keep the other in step.
    EXPECT_EQ(CursesKeyMap().Translate(c.key), c.expected) << c.name;
}

// Function keys come in banks of twelve: 1-12 plain, 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl+Shift,
// 49-60 Alt. So KEY_F(29) is 29 - 24 = Ctrl F5, and KEY_F(52) is 52 - 48 = Alt F4.
INSTANTIATE_TEST_SUITE_P(
    Keys, CursesKeyTest,
    ::testing::Values(
        CursesCase{"up", KEY_UP, Ext(72)}, CursesCase{"down", KEY_DOWN, Ext(80)},
        CursesCase{"left", KEY_LEFT, Ext(75)}, CursesCase{"right", KEY_RIGHT, Ext(77)},
        CursesCase{"page up", KEY_PPAGE, Ext(73)}, CursesCase{"page down", KEY_NPAGE, Ext(81)},
        CursesCase{"home", KEY_HOME, Ext(71)}, CursesCase{"end", KEY_END, Ext(79)},
        CursesCase{"insert", KEY_IC, Ext(82)}, CursesCase{"delete", KEY_DC, Ext(83)},
        CursesCase{"shift left", KEY_SLEFT, Ext(75)}, CursesCase{"shift up", KEY_SR, Ext(72)},
        CursesCase{"F1", KEY_F(1), Ext(59)}, CursesCase{"F10", KEY_F(10), Ext(68)},
        CursesCase{"F11", KEY_F(11), Ext(133)}, CursesCase{"F12", KEY_F(12), Ext(134)},
        CursesCase{"shift F1", KEY_F(13), Ext(84)}, CursesCase{"shift F12", KEY_F(24), Ext(136)},
        CursesCase{"ctrl F5", KEY_F(29), Ext(98)},
        CursesCase{"ctrl shift F1 has no code", KEY_F(37), ""},
        CursesCase{"alt F4", KEY_F(52), Ext(107)}, CursesCase{"alt F11", KEY_F(59), Ext(139)},
        CursesCase{"backspace key", KEY_BACKSPACE, "\b"},
        CursesCase{"keypad enter", KEY_ENTER, "\r"}, CursesCase{"back tab", KEY_BTAB, Ext(15)},
        CursesCase{"resize is no key", KEY_RESIZE, ""},
        CursesCase{"mouse is no key", KEY_MOUSE, ""}));

TEST(CursesChars, PassThroughExceptDelete) {
    EXPECT_EQ(PcKeyForCursesChar('a'), "a");
    EXPECT_EQ(PcKeyForCursesChar(13), "\r");
    EXPECT_EQ(PcKeyForCursesChar(27), "\x1b");
    EXPECT_EQ(PcKeyForCursesChar(9), "\t");
    EXPECT_EQ(PcKeyForCursesChar(8), "\b");
    EXPECT_EQ(PcKeyForCursesChar(127), "\b");
    EXPECT_EQ(PcKeyForCursesChar(130), "\x82");
    // Values outside one byte, on either side of 0-255, give an empty string and are not cut down
    // to a byte.
    EXPECT_EQ(PcKeyForCursesChar(-1), "");
    EXPECT_EQ(PcKeyForCursesChar(256), "");
}

TEST(CursesAltChars, GiveTheAltCodesOfThePcKeyboard) {
    EXPECT_EQ(PcKeyForAltChar('a'), Ext(30));
    EXPECT_EQ(PcKeyForAltChar('X'), Ext(45));
    EXPECT_EQ(PcKeyForAltChar('1'), Ext(120));
    EXPECT_EQ(PcKeyForAltChar('0'), Ext(129));
    // Digits follow the key row, so '0' comes after '9' at 120 + 9 = 129, and '-' and '+' continue
    // from there.
    EXPECT_EQ(PcKeyForAltChar('-'), Ext(130));
    EXPECT_EQ(PcKeyForAltChar('+'), Ext(131));
    EXPECT_EQ(PcKeyForAltChar('?'), Ext(53));
    EXPECT_EQ(PcKeyForAltChar('\r'), Ext(28));
    EXPECT_EQ(PcKeyForAltChar(' '), "");
    EXPECT_EQ(PcKeyForAltChar(200), "");
}

struct SequenceCase {
    const char* sequence;  // what follows the Esc
    std::string expected;
};

class EscapeSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(EscapeSequenceTest, DecodesTheCommonEncodings) {
    EXPECT_EQ(PcKeyForEscapeSequence(GetParam().sequence), GetParam().expected)
        << GetParam().sequence;
}

// The number after the semicolon is 1 plus Shift 1, Alt 2 and Ctrl 4. In "[15;5~", 15 is F5 and 5
// is 1 + 4, Ctrl, so the result is 98, the same code as KEY_F(29) gives above.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EscapeSequenceTest,
    ::testing::Values(
        // Home and End: VT220 (tmux, screen), rxvt, xterm normal and application modes.
        SequenceCase{"[1~", Ext(71)}, SequenceCase{"[7~", Ext(71)}, SequenceCase{"[H", Ext(71)},
        SequenceCase{"OH", Ext(71)}, SequenceCase{"[4~", Ext(79)}, SequenceCase{"[8~", Ext(79)},
        SequenceCase{"[F", Ext(79)}, SequenceCase{"OF", Ext(79)},
        // Insert, Delete, PgUp, PgDn; the cursor keys in both modes.
        SequenceCase{"[2~", Ext(82)}, SequenceCase{"[3~", Ext(83)}, SequenceCase{"[5~", Ext(73)},
        SequenceCase{"[6~", Ext(81)}, SequenceCase{"[A", Ext(72)}, SequenceCase{"OB", Ext(80)},
        SequenceCase{"[C", Ext(77)}, SequenceCase{"OD", Ext(75)},
        // F1-F12: SS3, VT220 numbers (with the gaps at 16 and 22), the Linux console.
        SequenceCase{"OP", Ext(59)}, SequenceCase{"OS", Ext(62)}, SequenceCase{"[11~", Ext(59)},
        SequenceCase{"[14~", Ext(62)}, SequenceCase{"[15~", Ext(63)}, SequenceCase{"[17~", Ext(64)},
        SequenceCase{"[21~", Ext(68)}, SequenceCase{"[23~", Ext(133)},
        SequenceCase{"[24~", Ext(134)}, SequenceCase{"[[A", Ext(59)}, SequenceCase{"[[E", Ext(63)},
        SequenceCase{"[16~", ""}, SequenceCase{"[22~", ""},
        // xterm's modifiers: Shift is ignored on editing keys, Ctrl and Alt have codes.
        SequenceCase{"[1;2H", Ext(71)}, SequenceCase{"[1;5H", Ext(119)},
        SequenceCase{"[1;5C", Ext(116)}, SequenceCase{"[1;3D", Ext(155)},
        SequenceCase{"[5;5~", Ext(132)}, SequenceCase{"[3;3~", Ext(163)},
        SequenceCase{"[1;2P", Ext(84)}, SequenceCase{"[15;5~", Ext(98)},
        SequenceCase{"[24;3~", Ext(140)},
        // Ctrl+Shift has no PC code; unknown or malformed sequences give nothing.
        SequenceCase{"[1;6C", ""}, SequenceCase{"[99;9~", ""}, SequenceCase{"[2;A", ""},
        SequenceCase{"[x~", ""}, SequenceCase{"OZ", ""}, SequenceCase{"[", ""},
        SequenceCase{"", ""}));

}  // namespace
}  // namespace corvane::platform
