/*
 * Tests how script text becomes a list of steps. KeyFromName is checked on its own, then whole
 * scripts go through Parse to check the kind, values and line number of the steps, the limits of a
 * wait, and that faulty lines throw a ScriptError naming their line.
 */
#include "corvane/platform/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "corvane/platform/key_input.h"
#include "corvane/platform/system_clock.h"

namespace corvane::platform {
namespace {

std::vector<ScriptStep> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in);
}

// Names match in either case ("enter", "TAB", "f10"), while a single character keeps its case: "a"
// and "A" are different keys, and "F" is the letter, not the start of a function key.
TEST(ScriptTest, KeyNamesAndSingleCharacters) {
    struct Case {
        const char* name;
        std::string key;
    };
    const Case cases[] = {
        {"Esc", "\x1b"},
        {"enter", "\r"},
        {"TAB", "\t"},
        {"Backspace", "\b"},
        {"Space", " "},
        {"a", "a"},
        {"A", "A"},
        {"F", "F"},
        {"Up", ExtendedKey(72)},
        {"PgDn", ExtendedKey(81)},
        {"Del", ExtendedKey(83)},
        {"F1", ExtendedKey(59)},
        {"f10", ExtendedKey(68)},
        {"F11", ExtendedKey(133)},
        {"F12", ExtendedKey(134)},
        {"\xE2\x96\x92", "\xB1"},  // U+2592 is character 177
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    // An unknown name gives an empty string and no exception; it is the parser that refuses it, as
    // "key Foo" shows in FaultsNameTheirLine.
    EXPECT_EQ(KeyFromName("F13"), "");
    EXPECT_EQ(KeyFromName("Escape!"), "");
}

TEST(ScriptTest, StepsCommentsAndTheRestOfATypeLine) {
    std::vector<ScriptStep> steps = Parse(
        "# a comment\n"
        "clock 2026-12-21 17:07:00\n"
        "\n"
        "key Down Down Enter   # trailing comment\n"
        "type  a # b\n"
        "idle\n"
        "wait 2.5\n"
        "snap text out.txt\n"
        "snap attr out.attr\n"
        "snap png out.png\n"
        "sound tones.txt\n"
        "memory 589824 45056\n");
    // Twelve lines give ten steps, since the comment line and the blank line produce none.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].kind, StepKind::Clock);
    EXPECT_EQ(steps[0].seconds, FromCivilTime({2026, 12, 21, 17, 7, 0}));
    EXPECT_EQ(steps[1].kind, StepKind::Keys);
    EXPECT_EQ(steps[1].keys, (std::vector<std::string>{ExtendedKey(80), ExtendedKey(80), "\r"}));
    // Lines count from 1 and include comments and blank lines, so the key line is the fourth
    // although it is the second step.
    EXPECT_EQ(steps[1].line, 4);
    std::string typed;
    for (const std::string& k : steps[2].keys) typed += k;
    // Just one blank after "type" is a separator. The second blank is typed, and so is "# b",
    // which would be a comment on a key line.
    EXPECT_EQ(typed, " a # b");
    EXPECT_EQ(steps[3].kind, StepKind::Idle);
    EXPECT_EQ(steps[4].kind, StepKind::Wait);
    EXPECT_DOUBLE_EQ(steps[4].seconds, 2.5);
    EXPECT_EQ(steps[5].kind, StepKind::SnapText);
    EXPECT_EQ(steps[6].kind, StepKind::SnapAttr);
    EXPECT_EQ(steps[7].kind, StepKind::SnapPng);
    EXPECT_EQ(steps[7].file, "out.png");
    EXPECT_EQ(steps[8].kind, StepKind::Sound);
    EXPECT_EQ(steps[9].largestBlock, 589824);
    EXPECT_EQ(steps[9].textSpace, 45056);
}

TEST(ScriptTest, TheLongestWaitIsAnHour) {
    // Both limits are inclusive: 0 and 3600 are accepted, while -1 and 3600.5 are refused below.
    EXPECT_EQ(Parse("wait 3600\n")[0].seconds, 3600.0);
    EXPECT_EQ(Parse("wait 0\n")[0].seconds, 0.0);
}

TEST(ScriptTest, FaultsNameTheirLine) {
    // "nan" needs its own case: it compares false with both limits, so a check for below 0 or
    // above 3600 alone would let it pass.
    const char* bad[] = {"jump",           "key",
                         "key Foo",        "wait",
                         "wait -1",        "snap gif x.gif",
                         "snap text",      "clock 2026-13-01 00:00:00",
                         "clock tomorrow", "memory 5",
                         "sound",          "wait 3600.5",
                         "wait 1e300",     "wait nan"};
    for (const char* line : bad) {
        try {
            Parse(std::string("idle\n") + line + "\n");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace corvane::platform
