/*
 * Runs EditSettings with typed answers and checks both the changed MenuSettings field and the text
 * left on the screen. Codes 11 to 14 and 16 ask for a value, 17 to 19 flip a switch, and 15 saves
 * to Menu.dat in the current directory. Answers are queued before the call, because EditSettings
 * reads them before it returns. Most cases start from fresh default settings, so a refused answer
 * shows up as the unchanged default.
 */
#include "corvane/shell/settings_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "corvane/platform/program_end.h"
#include "corvane/shell/settings_file.h"
#include "corvane/shell/tests/shell_fixture.h"
#include "corvane/shell/tests/temp_directory.h"

namespace corvane::shell {
namespace {

// NaN compares unequal to everything, so a case with a code not listed here fails instead of
// passing by chance.
float FieldOf(const MenuSettings& s, int code) {
    switch (code) {
        case 11:
            return s.backGround;
        case 12:
            return s.foreGround;
        case 13:
            return s.highLite;
        case 16:
            return s.topPosition;
        default:
            return NAN;
    }
}

// An answer out of range leaves the old value and is not clamped: 16 for code 12 keeps 14, and
// 15.5 for code 11 keeps 1. An empty answer also keeps the value, but text without a leading
// number counts as 0, so "abc" turns 14 into 0.
TEST(SettingsEditor, NumberAnswers) {
    struct Case {
        int code;
        const char* answer;  // typed, then Enter
        float expected;
    } cases[] = {
        {12, "abc", 0}, {12, "", 14},     {12, "16", 14},   {12, "-1", 14},    {12, "15", 15},
        {12, "0", 0},   {11, "7xyz", 7},  {11, "15.5", 1},  {11, ".5", 0.5f},  {13, "2.5", 2.5f},
        {13, "31", 31}, {13, "32", 2},    {13, "1e999", 2}, {13, "-0", 0},     {12, "0.5e1", 5},
        {12, "+3", 3},  {12, "  4  ", 4}, {16, "9", 9},     {16, "10", 0},     {16, "8.5", 8.5f},
        {16, "1d0", 1}, {12, "nan", 0},   {12, "-abc", 0},  {12, "1e-999", 0},
    };
    for (const Case& c : cases) {
        ShellFrontEnd front;
        platform::Platform platform(front);
        front.Type(c.answer).Key("\r");
        MenuSettings settings;
        EditSettings(platform, settings, c.code);
        EXPECT_EQ(FieldOf(settings, c.code), c.expected) << c.code << " '" << c.answer << "'";
    }
}

TEST(SettingsEditor, AnswerWithACommaIsAskedAgain) {
    ShellFrontEnd front;
    platform::Platform platform(front);
    // The whole line "1,2" is dropped, not just the part after the comma. The 3 that ends up in
    // the field comes from the second line.
    front.Type("1,2\r3\r");
    MenuSettings settings;
    EditSettings(platform, settings, 12);
    EXPECT_EQ(settings.foreGround, 3);
    EXPECT_EQ(RowText(platform.TextView(), 22, 1, 15), "Redo from start");
}

TEST(SettingsEditor, PromptShowsTheValueAndReadsAtItsPlace) {
    ShellFrontEnd front;
    platform::Platform platform(front);
    front.Type("7\r");
    MenuSettings settings;
    settings.highLite = 2.5f;
    EditSettings(platform, settings, 13);
    const platform::TextScreen& s = platform.TextView();
    EXPECT_EQ(RowText(s, 18, 8, 8), Cp(201));
    // The line is printed before the answer is read, so it still shows 2.5 after the field has
    // become 7.
    EXPECT_EQ(RowText(s, 19, 10, 49), "Current High Light  Color Number is 2.5 ");
    EXPECT_EQ(RowText(s, 21, 10, 14), "--> 7");
    EXPECT_EQ(RowText(s, 22, 8, 24), Cp(200) + Cp(205, 16));  // plain footer
    EXPECT_EQ(AttrAt(s, 19, 45), 0x61);
    EXPECT_EQ(settings.highLite, 7);
}

// Halves round to the even neighbour: 65.5 gives 66 but 64.5 gives 64. Whatever falls outside 0 to
// 255 keeps the default 177, and so does 255.5.
TEST(SettingsEditor, BackgroundCharacter) {
    struct Case {
        const char* answer;
        int expected;
    } cases[] = {
        {"34", 34},   {"65.5", 66},   {"64.5", 64}, {"0", 0}, {"255", 255},
        {"256", 177}, {"255.5", 177}, {"", 177},    {"x", 0}, {"-1", 177},
    };
    for (const Case& c : cases) {
        ShellFrontEnd front;
        platform::Platform platform(front);
        front.Type(c.answer).Key("\r");
        MenuSettings settings;
        EditSettings(platform, settings, 14);
        EXPECT_EQ(settings.backGroundChar, c.expected) << c.answer;
    }
    // An empty answer leaves the prompt bare, and here it stands on row 22, one row lower than for
    // the colour numbers.
    ShellFrontEnd front;
    platform::Platform platform(front);
    front.Key("\r");
    MenuSettings settings;
    EditSettings(platform, settings, 14);
    EXPECT_EQ(
        RowText(platform.TextView(), 19, 10, 62),
        "Current Back Ground Character is " + std::string("\"") + Cp(177) + "\" Character # 177 ");
    EXPECT_EQ(RowText(platform.TextView(), 22, 10, 13), "--> ");
}

TEST(SettingsEditor, TogglesShowTheNewState) {
    struct Case {
        int code;
        int valueRow, valueColumn, topRow;
        // The member pointer lets one loop body test three different switches.
        float MenuSettings::*field;
    } cases[] = {
        {17, 19, 55, 18, &MenuSettings::timeDisplay},
        {18, 19, 55, 18, &MenuSettings::dateDisplay},
        {19, 18, 59, 17, &MenuSettings::screenBlank},
    };
    for (const Case& c : cases) {
        ShellFrontEnd front;
        platform::Platform platform(front);
        MenuSettings settings;
        float first = settings.*c.field;
        float changedBeforeKey = -1;
        // The check is queued ahead of the key, so it proves that the switch flips before the key
        // is read. The key only ends the display.
        front.Check([&] { changedBeforeKey = settings.*c.field; }).Key("k");
        EditSettings(platform, settings, c.code);
        EXPECT_EQ(changedBeforeKey, first == 0 ? 1 : 0) << c.code;
        std::string word =
            RowText(platform.TextView(), c.valueRow, c.valueColumn, c.valueColumn + 2);
        EXPECT_EQ(word, first == 0 ? "ON " : "OFF") << c.code;
        EXPECT_EQ(RowText(platform.TextView(), c.topRow, 8, 8), Cp(201)) << c.code;

        // The second call uses the same settings and the same screen. It must restore the first
        // value, and "ON " must cover all three letters of an earlier "OFF".
        front.Key("k");
        EditSettings(platform, settings, c.code);
        EXPECT_EQ(settings.*c.field, first) << c.code;
        word = RowText(platform.TextView(), c.valueRow, c.valueColumn, c.valueColumn + 2);
        EXPECT_EQ(word, first == 0 ? "OFF" : "ON ") << c.code;
    }
}

// Any value other than 0 counts as on, so 0.25 goes to 0 and not to 1.
TEST(SettingsEditor, ToggleOfAFractionalSwitchTurnsItOff) {
    ShellFrontEnd front;
    platform::Platform platform(front);
    front.Key("k");
    MenuSettings settings;
    settings.timeDisplay = 0.25f;
    EditSettings(platform, settings, 17);
    EXPECT_EQ(settings.timeDisplay, 0);
}

TEST(SettingsEditor, OnlyCodeFifteenWritesTheFile) {
    TempDirectory dir;
    MenuSettings settings;
    for (int code : {11, 12, 13, 14, 16, 17, 18, 19}) {
        ShellFrontEnd front;
        platform::Platform platform(front);
        // One script serves all the codes: the number prompts read 3 and Enter, while a switch
        // needs just a key.
        front.Type("3\r");
        EditSettings(platform, settings, code);
        EXPECT_FALSE(std::filesystem::exists("Menu.dat")) << code;
    }
    ShellFrontEnd front;
    platform::Platform platform(front);
    // The loop has changed several fields, so they go back to defaults before the exact bytes are
    // compared.
    settings = MenuSettings{};
    settings.highLite = 2.5f;
    EditSettings(platform, settings, 15);
    EXPECT_EQ(ReadBytes("Menu.dat"), "14,1,2.5,0,1,1,0,\"\xB1\"\r\n");
    settings.backGroundChar = 34;
    EditSettings(platform, settings, 15);
    EXPECT_EQ(ReadBytes("Menu.dat"), "14,1,2.5,0,1,1,0,\"\"\"\r\n");
    EXPECT_FALSE(ReadSettingsFile("Menu.dat"));  // reads back as an empty text
}

TEST(SettingsEditor, SaveThatCannotWriteIsARunTimeFailure) {
    TempDirectory dir;
    // A directory with the file's name makes the write fail whatever rights the user running the
    // tests has.
    std::filesystem::create_directory("Menu.dat");
    ShellFrontEnd front;
    platform::Platform platform(front);
    MenuSettings settings;
    EXPECT_THROW(EditSettings(platform, settings, 15), platform::RuntimeFailure);
}

// Only the longest numeric start counts. An exponent without digits is dropped, so "1e" is 1, and
// d works like e, so "3d1" is 30.
TEST(SettingsEditor, LeadingNumber) {
    struct Case {
        const char* answer;
        double value;
    } cases[] = {{"12", 12},   {"12abc", 12},  {"abc", 0},     {"-2.5", -2.5}, {".25", .25},
                 {"1e2", 100}, {"1E+2x", 100}, {"1e", 1},      {"1e+", 1},     {"3d1", 30},
                 {"-", 0},     {"", 0},        {"4.5.6", 4.5}, {"007", 7}};
    for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.answer), c.value) << c.answer;
    // Overflow gives infinity, which lies outside the ranges; that is why "1e999" leaves the high
    // light at 2 above.
    EXPECT_TRUE(std::isinf(LeadingNumber("9e99999")));
}

}  // namespace
}  // namespace corvane::shell
