// Keyboard identification: the code table laid out here by the PRINT placement rule, the
// continue key that is not analysed, and the key display for named, unnamed and extended
// keys, with ESC shown before the tool returns.
#include "corvane/demos_graphics/key_identification.h"

#include <gtest/gtest.h>

#include "corvane/demos_graphics/tests/screen_grid.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::ExtendedKey;
using corvane::platform::Platform;

using testing::kEsc;

// Writes pieces the way PRINT places them without line ends: a piece that does not fit the
// rest of the row, when the cursor is not at column 1, starts on the next row.
struct Cursor {
    ScreenGrid& grid;
    int row, column;
    void Piece(const std::string& text, int foreground, int background) {
        if (column != 1 && static_cast<int>(text.size()) > 81 - column) ++row, column = 1;
        for (char c : text) {
            grid.Put(row, column, static_cast<unsigned char>(c), foreground, background);
            if (++column > 80) ++row, column = 1;
        }
    }
};

ScreenGrid ExpectedCodeTable() {
    ScreenGrid grid(14, 1);  // cleared in the menu's colours, written in 7 on 1
    grid.Text(1, 20, "The extended ASCII keyboard charator codes:", 7, 1);
    Cursor cursor{grid, 2, 1};
    for (int code = 33; code <= 254; ++code) {
        cursor.Piece(" " + std::to_string(code) + " ", 7, 1);
        cursor.Piece("=", 7, 1);
        cursor.Piece(std::string(1, static_cast<char>(code)), 7, 1);
        cursor.Piece(" ", 7, 1);
    }
    EXPECT_EQ(cursor.row, 23);  // the last entries reach row 23
    grid.Text(23, 40, "    Hit any key for keyboard input", 7, 1);
    return grid;
}

ScreenGrid ExpectedHeading() {
    ScreenGrid grid(7, 1);
    grid.Text(1, 1,
              "  KEYBOARD   IDENTIFICATION   CODES   AND   ROUTINE   TRAPPING   VERSION   1.0", 7,
              1);
    grid.Text(2, 1,
              "              Hit Enter for keyboard Scan Codes and Null Codes                ", 7,
              1);
    return grid;
}

const char* const kNotes[5] = {
    "The source code of this tool comes with the Velmora package, in its source     ",
    "files. Ctrl and Alt combinations with other keys are shown too: hold Ctrl or   ",
    "Alt down and press the other key while holding it; both then come together.    ",
    "THIS PROGRAM WILL RESPOND TO ANY KEY OR COMBINATION USING <CTRL> AND <ALT> KEYS",
    "for non-ascii keys use: if a$=chr$(0) + the upper list alpha in quotation marks",
};

// The key display after `keyText`: its characters on the character line, `name` after the
// name label and `value` on the value line.
ScreenGrid ExpectedKeyScreen(const std::string& keyText, const std::string& name, int value) {
    ScreenGrid grid = ExpectedHeading();
    grid.Text(5, 8, "THIS IS THE ASCII CHARATOR, UNLESS LISTED BELOW UNDER NON-ASCII:" + keyText, 7,
              1);
    grid.Text(10, 25, "THIS IS THE NON ASCII KEY: " + name, 7, 1);
    grid.Text(15, 25, "THIS IS THE ASCII VALUE:  " + std::to_string(value) + " ", 7, 1);
    for (int i = 0; i < 5; ++i) grid.Text(19 + i, 1, kNotes[i], 7, 1);
    return grid;
}

class KeyIdentificationTest : public ::testing::Test {
  protected:
    KeyIdentificationTest() : platform_(front_) {
        front_.EndWhenStepsRunOut();
        platform_.Text().KeyLegendOff();
        platform_.Text().Color(14, 1);
    }
    void CheckScreen(const ScreenGrid& grid, const std::string& what) {
        front_.Check([=, this] { EXPECT_TRUE(SameScreen(platform_.TextView(), grid)) << what; });
    }
    testing::ScriptedFrontEnd front_{testing::kPollSteps};
    Platform platform_;
};

TEST(KeyNames, EveryKeyOfTheTableHasItsName) {
    const std::pair<std::string, const char*> table[] = {
        {"\x1b", " ESC"},
        {ExtendedKey(72), " UP"},
        {ExtendedKey(77), " RIGHT"},
        {ExtendedKey(80), " DOWN"},
        {ExtendedKey(75), " LEFT"},
        {ExtendedKey(73), " PAGE UP"},
        {ExtendedKey(81), " PAGE DOWN"},
        {ExtendedKey(71), " HOME"},
        {ExtendedKey(79), " END"},
        {ExtendedKey(82), " INSERT"},
        {ExtendedKey(83), " DELETE"},
        {ExtendedKey(59), "F-1"},
        {ExtendedKey(60), "F-2"},
        {ExtendedKey(61), "F-3"},
        {ExtendedKey(62), "F-4"},
        {ExtendedKey(63), "F-5"},
        {ExtendedKey(64), "F-6"},
        {ExtendedKey(65), "F-7"},
        {ExtendedKey(66), "F-8"},
        {ExtendedKey(67), "F-9"},
        {ExtendedKey(68), "F-10"},
        {ExtendedKey(133), "F-11"},
        {ExtendedKey(134), "F-12"},
        {"\t", "TAB"},
        {"\r", "ENTER"},
        {" ", "SPACE BAR"},
        {"\b", "BACKSPACE"},
    };
    for (const auto& [text, name] : table) {
        ASSERT_TRUE(KeyName(text).has_value()) << name;
        EXPECT_EQ(*KeyName(text), name);
    }
    // Keys without a name: printable characters, other control characters, other scan codes
    // and the letters of the scan codes on their own.
    for (const std::string& text :
         {std::string("a"), std::string("H"), std::string(";"), std::string("\n"), ExtendedKey(84),
          ExtendedKey(135), std::string(1, '\0')}) {
        EXPECT_FALSE(KeyName(text).has_value()) << static_cast<int>(text.back());
    }
}

TEST_F(KeyIdentificationTest, CodeTableThenAContinueKeyThatIsNotAnalysed) {
    CheckScreen(ExpectedCodeTable(), "code table");
    front_.Key("a");  // only continues
    CheckScreen(ExpectedHeading(), "heading before the first key");
    front_.Key(kEsc);
    RunKeyIdentification(platform_);
}

// Each key's display: the character line holds the key text, the name line the name of the
// keys that have one, the value line the code of the first character.
TEST_F(KeyIdentificationTest, EachKeyShowsItsTextNameAndValue) {
    struct Case {
        std::string key, name;
        int value;
    };
    const Case cases[] = {
        {"a", "", 97},
        {ExtendedKey(72), " UP", 0},
        {ExtendedKey(133), "F-11", 0},
        {ExtendedKey(134), "F-12", 0},
        {ExtendedKey(81), " PAGE DOWN", 0},
        {"d", "", 100},
        {"\b", "BACKSPACE", 8},  // no digit of 100 is left over
        {" ", "SPACE BAR", 32},
        {"\xfe", "", 254},
        {"\r", "ENTER", 13},
        {"7", "", 55},
    };
    front_.Key("x");
    for (const Case& c : cases) {
        front_.Key(c.key);
        CheckScreen(ExpectedKeyScreen(c.key, c.name, c.value), c.name + std::to_string(c.value));
    }
    front_.Keys({kEsc, "m"});
    RunKeyIdentification(platform_);
    // ESC is shown before the tool returns; the key after it is left for the menu.
    EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedKeyScreen(kEsc, " ESC", 27)));
    EXPECT_EQ(platform_.Keys().Poll(), "m");
}

// Keys typed faster than they are read are shown one by one: each read takes one key, and
// an extended key stays one key of two characters.
TEST_F(KeyIdentificationTest, KeysTypedAheadAreShownOneByOne) {
    front_.Keys({"x", "1", ExtendedKey(80), "3"});
    CheckScreen(ExpectedKeyScreen("3", "", 51), "the last of the keys typed ahead");
    front_.Keys({ExtendedKey(73), kEsc});
    RunKeyIdentification(platform_);
    EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedKeyScreen(kEsc, " ESC", 27)));
}

TEST_F(KeyIdentificationTest, EscOnTheCodeTableOnlyContinues) {
    front_.Keys({kEsc, "q"});
    CheckScreen(ExpectedKeyScreen("q", "", 113), "q after ESC as the continue key");
    front_.Key(kEsc);
    RunKeyIdentification(platform_);
}

// The scenario of the real program: its expected snapshots are these screens.
TEST(KeyIdentificationScenario, ExpectedFilesAreTheScreens) {
    struct Snap {
        const char* name;
        ScreenGrid grid;
    };
    const Snap snaps[] = {
        {"codes", ExpectedCodeTable()},
        {"heading", ExpectedHeading()},
        {"key_a", ExpectedKeyScreen("a", "", 97)},
        {"key_up", ExpectedKeyScreen(ExtendedKey(72), " UP", 0)},
        {"key_f11", ExpectedKeyScreen(ExtendedKey(133), "F-11", 0)},
        {"key_f12", ExpectedKeyScreen(ExtendedKey(134), "F-12", 0)},
        {"key_d", ExpectedKeyScreen("d", "", 100)},
        {"key_backspace", ExpectedKeyScreen("\b", "BACKSPACE", 8)},
    };
    for (const Snap& s : snaps) {
        EXPECT_EQ(ScenarioFile("key_identification", std::string(s.name) + ".txt"),
                  GridText(s.grid))
            << s.name;
        EXPECT_EQ(ScenarioFile("key_identification", std::string(s.name) + ".attr"),
                  GridAttr(s.grid))
            << s.name;
    }
}

}  // namespace
}  // namespace corvane::demos_graphics
