/*
 * Drives a console built on the platform's text screen and key input. A scripted front end
 * supplies keys at chosen times, the console takes stop keys or writes lines, and the tests read
 * the outcome back through the same platform, so both sides share one screen and one key queue.
 */
#include "corvane/platform/platform_console.h"

#include <gtest/gtest.h>

#include "corvane/platform/platform.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

class PlatformConsoleTest : public ::testing::Test {
  protected:
    testing::ScriptedFrontEnd frontEnd;
    Platform platform{frontEnd};
    // The platform needs the front end and the console needs the platform's parts, so the members
    // must stay in this order.
    PlatformConsole console{platform.Text(), platform.Keys()};
};

TEST_F(PlatformConsoleTest, PagingRowsLeaveOutTheKeyLegendRow) {
    EXPECT_EQ(console.Rows(), 24);
    platform.Text().KeyLegendOff();
    EXPECT_EQ(console.Rows(), 25);
}

using testing::RowText;

// The interpreter's pager counts a line that fills whole rows exactly as those rows only.
TEST_F(PlatformConsoleTest, ALineThatFillsWholeRowsEndsWithoutAnEmptyRow) {
    struct Case {
        int length;
        int nextRow;  // where the following line starts
    };
    // At 80 columns, 80 characters stay on row 1 and y starts row 2; the 81st spills onto row 2
    // and pushes y to row 3.
    const Case cases[] = {{79, 2}, {80, 2}, {81, 3}, {160, 3}};
    for (const Case& c : cases) {
        platform.Text().Cls();
        console.Write(std::string(c.length, 'x') + "\ny\n");
        EXPECT_EQ(RowText(platform.TextView(), c.nextRow)[0], 'y') << c.length;
        EXPECT_EQ(platform.Text().CursorRow(), c.nextRow + 1) << c.length;
    }
}

TEST_F(PlatformConsoleTest, StopKeyIsTakenAndOtherTypedAheadKeysStayInOrder) {
    EXPECT_FALSE(console.TakeStopKey());
    frontEnd.KeyAt(0.0, "a");
    frontEnd.KeyAt(0.0, "\x1b");
    frontEnd.KeyAt(0.0, std::string("\0H", 2));
    frontEnd.KeyAt(0.0, "\x03");
    // Both "\x1b" and "\x03" count as stop keys, one per call, and are removed from between the
    // others.
    EXPECT_TRUE(console.TakeStopKey());
    EXPECT_TRUE(console.TakeStopKey());
    EXPECT_FALSE(console.TakeStopKey());
    EXPECT_EQ(platform.Keys().Poll(), "a");
    EXPECT_EQ(platform.Keys().Poll(), std::string("\0H", 2));
    EXPECT_EQ(platform.Keys().Poll(), "");
}

TEST_F(PlatformConsoleTest, KeysTypedWhileAProgramRunsAreLeftForTheNextReader) {
    frontEnd.KeyAt(0.0, "d");
    frontEnd.KeyAt(0.0, "\r");
    platform.RunCommand("sleep 0.2");
    EXPECT_EQ(platform.Keys().Poll(), "d");
    EXPECT_EQ(platform.Keys().Poll(), "\r");
}

}  // namespace
}  // namespace corvane::platform
