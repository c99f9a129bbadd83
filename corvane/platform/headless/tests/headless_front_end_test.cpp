#include "corvane/platform/headless/headless_front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "corvane/platform/platform.h"
#include "corvane/platform/platform_console.h"

namespace corvane::platform {
namespace {

namespace fs = std::filesystem;

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name in the path keeps tests that run side by side out of each other's files.
        dir = fs::temp_directory_path() /
              ("corvane_headless_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Start(const std::string& script) {
        std::string text = script;
        for (std::size_t at = text.find("@"); at != std::string::npos; at = text.find("@")) {
            text.replace(at, 1, dir.string() + "/");
        }
        std::istringstream in(text);
        platform.reset();  // the platform of an earlier start goes before its front end
        frontEnd = std::make_unique<HeadlessFrontEnd>(ParseScript(in), 0.0);
        platform = std::make_unique<Platform>(*frontEnd);
    }

    std::string Read(const std::string& name) {
        // A file that is not there reads as an empty string, so a check for its content fails.
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool Exists(const std::string& name) { return fs::exists(dir / name); }

    // Polls until the run ends; returns the status the front end ended it with.
    int PollUntilEnd() {
        try {
            // Each poll moves the clock and empty ones are counted, so wait, idle and snap steps
            // come due in turn until the script is used up. Keys read on the way are dropped.
            for (;;) platform->Keys().Poll();
        } catch (const ProgramEnd& end) {
            return end.status;
        }
    }

    fs::path dir;
    // Declared before platform and so destroyed after it, as platform is built on a reference to
    // it.
    std::unique_ptr<HeadlessFrontEnd> frontEnd;
    std::unique_ptr<Platform> platform;
};

TEST_F(HeadlessTest, SnapWaitsUntilTheKeysAreReadAndTwoPollsFindNothing) {
    Start("key a b\nsnap text @s.txt\n");
    KeyInput& keys = platform->Keys();
    EXPECT_EQ(keys.Poll(), "a");
    EXPECT_EQ(keys.Poll(), "b");
    EXPECT_EQ(keys.Poll(), "");
    EXPECT_EQ(keys.Poll(), "");
    // The third and fourth polls found nothing and bring the count to 2, but the script is looked
    // at before a poll is counted, so the snap waits for the fifth.
    EXPECT_FALSE(Exists("s.txt"));
    EXPECT_EQ(keys.Poll(), "");  // the snap is taken at this contact
    EXPECT_TRUE(Exists("s.txt"));
}

// While the interpreter's program runs, its polls for Ctrl-C are no idle polls: however many
// there are (as many as the program takes time on the host), the snap waits for the model's
// own polls afterwards, the clock stands still, and a used-up script does not end the run.
TEST_F(HeadlessTest, PollsWhileAProgramRunsAreNotIdleAndTakeNoTime) {
    Start("key a\nsnap text @s.txt\n");
    KeyInput& keys = platform->Keys();
    EXPECT_EQ(keys.Poll(), "a");
    double before = frontEnd->Seconds();
    for (int i = 0; i < 50; ++i) keys.PumpWhileBusy();
    EXPECT_FALSE(Exists("s.txt"));
    EXPECT_EQ(frontEnd->Seconds(), before);
    EXPECT_EQ(keys.Poll(), "");
    EXPECT_EQ(keys.Poll(), "");
    EXPECT_FALSE(Exists("s.txt"));
    EXPECT_EQ(keys.Poll(), "");  // the snap is taken at this contact
    EXPECT_TRUE(Exists("s.txt"));
    for (int i = 0; i < 5; ++i) keys.PumpWhileBusy();  // script used up: the program runs on
    EXPECT_EQ(PollUntilEnd(), 3);
}

TEST_F(HeadlessTest, ExhaustedScriptEndsTheRunWithStatus3OnTheNextPoll) {
    Start("key x\n");
    EXPECT_EQ(platform->Keys().Poll(), "x");
    EXPECT_EQ(PollUntilEnd(), 3);
}

// Keys typed before a timed wait do not end it; with the script used up no other key can
// come, so a wait for a key only would never end.
TEST_F(HeadlessTest, WaitForAKeyThatTheExhaustedScriptCannotGiveEndsTheRunWithStatus3) {
    Start("key x y\n");
    EXPECT_EQ(platform->Keys().Poll(), "x");
    try {
        // y was delivered together with x and is still in the buffer, so it is no new key to this
        // wait.
        platform->Clock().TimedWait(0);
        FAIL() << "the wait returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);
    }
}

TEST_F(HeadlessTest, WaitRunsTheVirtualClockForward) {
    Start("wait 2.5\nkey k\n");
    std::string key;
    while (key.empty()) key = platform->Keys().Poll();
    // At 0.001 s a poll, k arrives after about 2500 polls; the tolerance takes up rounding in the
    // sum.
    EXPECT_NEAR(frontEnd->Seconds(), 2.5, 2 * HeadlessFrontEnd::ClockStep);
}

TEST_F(HeadlessTest, TimedWaitSleepsInVirtualTimeAndEndsAtAScriptedKey) {
    Start("wait 3\nkey k\n");
    platform->Clock().TimedWait(10);
    // The sleep of 10 s breaks off at 3 s, where the wait step ends and the key step after it
    // delivers k.
    EXPECT_NEAR(frontEnd->Seconds(), 3.0, 2 * HeadlessFrontEnd::ClockStep);
    EXPECT_EQ(platform->Keys().Poll(), "k");
}

TEST_F(HeadlessTest, ClockStepSetsTheVirtualClockAndReadingsAdvanceIt) {
    Start("clock 2026-12-21 17:07:00\n");
    EXPECT_EQ(platform->Clock().Date(), "12-21-2026");
    EXPECT_EQ(platform->Clock().Time(), "17:07:00");
    // Seconds() does not move the clock, while LocalSeconds() does, so the one reading by Timer
    // shows up as one ClockStep.
    double before = frontEnd->Seconds();
    platform->Clock().Timer();
    EXPECT_DOUBLE_EQ(frontEnd->Seconds(), before + HeadlessFrontEnd::ClockStep);
}

TEST_F(HeadlessTest, PacingTonesAdvanceVirtualTimeAndAreListed) {
    Start("sound @tones.txt\n");
    for (int i = 0; i < 4; ++i) platform->Music().Sound(25000, 5);
    // A tone lasts 5 / 18.2 = 0.2747 s. Four calls take three durations, since the last tone has
    // yet to sound.
    EXPECT_NEAR(frontEnd->Seconds(), 3 * 5 / 18.2, 1e-6);
    PollUntilEnd();
    std::istringstream lines(Read("tones.txt"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_NE(line.find(" 25000.00 0.2747"), std::string::npos) << line;
    }
    EXPECT_EQ(count, 4);
}

TEST_F(HeadlessTest, SoundListsOnlyTheTonesThatHaveBegun) {
    Start("sound @tones.txt\n");
    platform->Music().Play("MB T120 L4 C D E");  // background: returns at once
    PollUntilEnd();                              // a few polls: still within the first note
    std::string listing = Read("tones.txt");
    EXPECT_NE(listing.find(" 523.25 "), std::string::npos) << listing;
    // This would pass on an empty listing too; the check above shows that the file has content. C
    // lasts 0.5 s at T120 L4, so D has not begun after a few polls.
    EXPECT_EQ(listing.find("587.33"), std::string::npos) << listing;
    EXPECT_EQ(frontEnd->Tones().size(), 3u);
}

// A program's end drops what it left queued: the note sounding stays in the tone log, the
// notes behind it never start, and a wait afterwards does not bring them back.
TEST_F(HeadlessTest, DroppedTonesNeverReachTheToneLog) {
    Start("wait 3\nsound @tones.txt\n");
    platform->Music().Play("MB T120 L4 C D E");
    platform->Music().Reset();
    EXPECT_EQ(frontEnd->Tones().size(), 1u);
    PollUntilEnd();
    std::string listing = Read("tones.txt");
    EXPECT_NE(listing.find(" 523.25 "), std::string::npos) << listing;
    EXPECT_EQ(listing.find("587.33"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("659.26"), std::string::npos) << listing;
}

TEST_F(HeadlessTest, StepsAfterTheProgramsEndWriteTheFinalScreenAndIgnoreKeys) {
    Start("key q\nidle\nkey z\nsnap text @end.txt\nsnap attr @end.attr\n");
    EXPECT_EQ(platform->Keys().Poll(), "q");
    platform->Text().Color(14, 1);
    platform->Text().Cls();
    platform->Text().Print("bye", false);
    // Finish lets the idle step pass without empty polls, drops z and takes both snaps.
    EXPECT_EQ(frontEnd->Finish(0), 0);
    EXPECT_EQ(Read("end.txt").substr(0, 3), "bye");
    // Colour 14 on 1 is attribute 0x1E, shown here for the first three cells.
    EXPECT_EQ(Read("end.attr").substr(0, 6), "1E1E1E");
    EXPECT_TRUE(platform->Keys().Buffer().Empty());  // z came after the end
}

// A snapshot or sound file that cannot be written (here: a directory stands in its place)
// ends the run with status 1, while the program runs or after its end, and the steps after it
// are not carried out.
TEST_F(HeadlessTest, AFileThatCannotBeWrittenEndsTheRunWithStatus1) {
    for (const char* step : {"snap text", "snap attr", "snap png", "sound"}) {
        fs::create_directory(dir / "blocked");
        Start(std::string(step) + " @blocked\nsnap text @after.txt\n");
        EXPECT_EQ(PollUntilEnd(), 1) << step;
        EXPECT_EQ(frontEnd->Finish(1), 1) << step;
        EXPECT_FALSE(Exists("after.txt")) << step;

        Start(std::string("key q\n") + step + " @blocked\nsnap text @after.txt\n");
        EXPECT_EQ(platform->Keys().Poll(), "q");
        EXPECT_EQ(frontEnd->Finish(0), 1) << step;
        EXPECT_FALSE(Exists("after.txt")) << step;
    }
}

TEST_F(HeadlessTest, MemoryStepFixesTheFigures) {
    Start("memory 589824 45056\n");
    EXPECT_EQ(platform->FreeMemory().largestBlock, 589824);
}

TEST_F(HeadlessTest, TheCommandInterpreterIsRefusedSettingTheClock) {
    Start("");
    PlatformShellHost host(*frontEnd);
    EXPECT_EQ(host.SetClock(command_shell::ShellDateTime{2030, 1, 1, 0, 0, 0, 0}),
              "Operation not permitted");
    EXPECT_EQ(host.Now().year, 1970);  // the virtual clock, started at 0 here
}

}  // namespace
}  // namespace corvane::platform
