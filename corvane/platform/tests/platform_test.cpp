/*
 * Exercises the platform as a whole: how a program ends, how failures are trapped or shown, which
 * memory figures win, and how text, graphics and commands share one screen. Endings leave by
 * throwing ProgramEnd, so those tests catch it and then look at the status and the screen left
 * behind. Most checks act through the platform's parts and read back through its views, with a
 * scripted front end in place of a real display and keyboard.
 */
#include "corvane/platform/platform.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/platform/command_shell/tests/fake_host.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

using testing::RowText;

class PlatformTest : public ::testing::Test {
  protected:
    testing::ScriptedFrontEnd frontEnd;
    Platform platform{frontEnd};
};

TEST_F(PlatformTest, EndProgramCarriesTheStatus) {
    try {
        platform.EndProgram(0);
        // FAIL leaves the test at once, so a call that returns normally cannot pass for one that
        // threw.
        FAIL() << "EndProgram returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
}

TEST_F(PlatformTest, TrapRecoversOnceAndOnlyWhenArmed) {
    EXPECT_FALSE(platform.TakeRecovery());
    // Arming grants one recovery. The first take uses it up and marks the trap spent, which is why
    // the second take is refused.
    platform.ArmFailureTrap();
    EXPECT_TRUE(platform.TakeRecovery());
    EXPECT_TRUE(platform.FailureTrapSpent());
    EXPECT_FALSE(platform.TakeRecovery());
}

TEST_F(PlatformTest, FailureWithoutRecoveryEndsInTextModeNamingTheFailure) {
    // Starting in graphics with the cursor away from the top shows that the failure path itself
    // switches to text and puts its message on row 1.
    platform.Graphics().SetMode(GraphicsMode::k640x480x16);
    platform.Text().Locate(5, 10);
    try {
        platform.EndWithFailure("Illegal function call");
        FAIL() << "EndWithFailure returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_FALSE(platform.GraphicsView().Active());
    EXPECT_EQ(RowText(platform.TextView(), 1).substr(0, 39),
              "Run-time failure: Illegal function call");
}

// The message and its detail line stand on the screen once; standard error gets a copy only
// when the screen does not stay on the console after the end.
TEST(PlatformFailureTest, TheDetailLineFollowsTheMessageOnceOnTheConsole) {
    for (bool keeps : {false, true}) {
        testing::ScriptedFrontEnd front;
        front.keepsLastScreen = keeps;
        Platform platform(front);
        // The x leaves the cursor in the middle of row 3, so the message has to move to a fresh
        // row 4 and the detail line to row 5.
        platform.Text().Locate(3, 7);
        platform.Text().Print("x", false);
        ::testing::internal::CaptureStderr();
        try {
            platform.EndWithFailure(RuntimeFailure(
                "Path/File access error", "Cannot write /ro/Menu.dat: Read-only file system"));
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 1);
        }
        // A capture must be fetched before the next pass of the loop begins another, because
        // Google Test allows one stderr capture at a time.
        std::string errors = ::testing::internal::GetCapturedStderr();
        // The message is 40 characters long; reading 41 also checks that a blank follows it.
        EXPECT_EQ(RowText(platform.TextView(), 4, 1, 41),
                  "Run-time failure: Path/File access error ");
        EXPECT_EQ(RowText(platform.TextView(), 5, 1, 50),
                  "Cannot write /ro/Menu.dat: Read-only file system  ");
        EXPECT_EQ(errors, keeps ? ""
                                : "corvane: Run-time failure: Path/File access error\n"
                                  "corvane: Cannot write /ro/Menu.dat: Read-only file system\n");
    }
}

TEST_F(PlatformTest, FixedMemoryFiguresWinOverTheHost) {
    MemoryFigures host = platform.FreeMemory();
    // No host is passed to this platform, so the test can ask for a positive figure but not for an
    // exact one.
    EXPECT_GT(host.largestBlock, 0);
    platform.FixMemoryFigures({589824, 45056});
    EXPECT_EQ(platform.FreeMemory().largestBlock, 589824);
    EXPECT_EQ(platform.FreeMemory().textSpace, 45056);
}

TEST(PlatformHostTest, AGivenHostAnswersForTheMachine) {
    testing::ScriptedFrontEnd front;
    command_shell::FakeHost host;
    // The largest block comes from MemAvailable and the text space from MemFree, both converted
    // from kB to bytes: 576 kB becomes 589824 and 44 kB becomes 45056.
    host.meminfoText = "MemTotal: 1000 kB\nMemFree: 44 kB\nMemAvailable: 576 kB\n";
    Platform platform(front, host);
    EXPECT_EQ(platform.FreeMemory().largestBlock, 576 * 1024);
    EXPECT_EQ(platform.FreeMemory().textSpace, 44 * 1024);
    platform.Text().KeyLegendOff();
    platform.RunCommand("ver");
    EXPECT_EQ(RowText(platform.TextView(), 2).substr(0, 34), "Linux Version 6.1.0-test (x86_64) ");
}

TEST_F(PlatformTest, TextFollowsAGraphicsModeSetDirectly) {
    // The mode is set on the graphics screen without telling the text screen, which must still
    // report the 40 columns of that mode.
    platform.Graphics().SetMode(GraphicsMode::k320x200x256);
    EXPECT_EQ(platform.Text().Columns(), 40);
    EXPECT_EQ(platform.Text().Foreground(), 15);
    platform.Text().SetMode(80);
    EXPECT_FALSE(platform.GraphicsView().Active());
}

TEST_F(PlatformTest, EnteringTheSameGraphicsModeAgainClearsItsTextGrid) {
    platform.EnterGraphicsMode(GraphicsMode::k640x480x16);
    // Row 30 exists in this mode's grid but not in the 25-row text screen. Entering the mode again
    // must blank it and home the cursor although the mode stays the same.
    platform.Text().Locate(30, 1);
    platform.Text().Print("old", false);
    platform.EnterGraphicsMode(GraphicsMode::k640x480x16);
    EXPECT_EQ(platform.TextView().Cell(30, 1).character, ' ');
    EXPECT_EQ(platform.TextView().CursorRow(), 1);
    platform.EnterGraphicsMode(GraphicsMode::kNone);
    EXPECT_FALSE(platform.GraphicsView().Active());
    EXPECT_EQ(platform.TextView().Columns(), 80);
}

TEST_F(PlatformTest, CommandOutputGoesToTheTextScreen) {
    platform.Text().Locate(3, 1);
    platform.RunCommand("echo hello there");
    EXPECT_EQ(RowText(platform.TextView(), 3).substr(0, 11), "hello there");
    EXPECT_EQ(platform.TextView().CursorRow(), 4);
}

TEST_F(PlatformTest, InterpreterReadsItsLinesFromTheKeyboard) {
    // The interpreter reads until it gets exit, so both lines must be in the buffer before the
    // call; "\r" ends each of them.
    for (char c : std::string("echo typed\rexit\r"))
        platform.Keys().Buffer().Push(std::string(1, c));
    platform.RunCommand("");
    bool found = false;
    for (int row = 1; row <= 25; ++row) {
        // rfind with position 0 matches at the start of a row alone, so the echoed command line,
        // where the word comes after echo, does not count.
        if (RowText(platform.TextView(), row).rfind("typed", 0) == 0) found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(platform.Keys().Buffer().Empty());
}

}  // namespace
}  // namespace corvane::platform
