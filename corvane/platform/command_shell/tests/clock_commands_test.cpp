// TIME and DATE with a fake host: the question, an empty answer keeping the clock, invalid
// answers asked again, and a valid one going to the (injected) clock setter whose refusal
// is reported. The system clock is never touched.
#include <gtest/gtest.h>

#include "corvane/platform/command_shell/command_shell.h"
#include "corvane/platform/command_shell/tests/shell_fakes.h"

namespace corvane::command_shell {
namespace {

// Drives TIME and DATE through the whole interpreter and compares the exact screen text. The fake
// console supplies the typed answers and collects the output, and the fake host's clock stands
// still at 2026-12-21 17:07:00. Every setting that reaches the host is recorded in clockSettings,
// even when the host refuses it, so the tests can tell "not asked to set" from "asked and
// refused". Run does not clear the screen, so a test with a second run must do that itself.
class ClockCommandTest : public ::testing::Test {
  protected:
    std::string Run(const std::string& line) {
        CommandShell shell(console_, host_);
        shell.Run(line);
        return console_.screen;
    }

    FakeConsole console_;
    FakeHost host_;
};

TEST_F(ClockCommandTest, EmptyAnswerKeepsTheTime) {
    console_.lines = {""};
    EXPECT_EQ(Run("time"), "Current time is 17:07:00.00\nEnter new time: \n");
    EXPECT_TRUE(host_.clockSettings.empty());
}

TEST_F(ClockCommandTest, EmptyAnswerKeepsTheDate) {
    // An answer of blanks only counts as empty; the two blanks are echoed after the question's own
    // one, which makes three in the expected text.
    console_.lines = {"  "};
    EXPECT_EQ(Run("date"), "Current date is Mon 12-21-2026\nEnter new date (mm-dd-yy):   \n");
    EXPECT_TRUE(host_.clockSettings.empty());
}

TEST_F(ClockCommandTest, InvalidTimeIsAskedAgain) {
    // One answer is out of range and one is no time at all; each repeats the question but not the
    // current time.
    console_.lines = {"25:00", "noon", ""};
    EXPECT_EQ(Run("time"),
              "Current time is 17:07:00.00\nEnter new time: 25:00\nInvalid time\n"
              "Enter new time: noon\nInvalid time\nEnter new time: \n");
    EXPECT_TRUE(host_.clockSettings.empty());
}

TEST_F(ClockCommandTest, NewTimeGoesToTheClockAndTheRefusalIsShown) {
    // The p suffix means afternoon, so 5:30:15p becomes 17:30:15, and the date is taken over from
    // the current clock.
    console_.lines = {"5:30:15p"};
    EXPECT_EQ(Run("time"),
              "Current time is 17:07:00.00\nEnter new time: 5:30:15p\n"
              "Unable to set the time: Operation not permitted\n");
    ASSERT_EQ(host_.clockSettings.size(), 1u);
    const ShellDateTime& set = host_.clockSettings[0];
    EXPECT_EQ(set.year, 2026);
    EXPECT_EQ(set.month, 12);
    EXPECT_EQ(set.day, 21);
    EXPECT_EQ(set.hour, 17);
    EXPECT_EQ(set.minute, 30);
    EXPECT_EQ(set.second, 15);
}

TEST_F(ClockCommandTest, NewDateKeepsTheTimeOfDay) {
    host_.refusal = "";  // accepted: nothing more is shown
    // February 30 does not exist and is refused; the second answer shows that slashes and a
    // two-digit year (27 for 2027) are accepted.
    console_.lines = {"02-30-2027", "2/28/27"};
    EXPECT_EQ(Run("date"),
              "Current date is Mon 12-21-2026\nEnter new date (mm-dd-yy): 02-30-2027\n"
              "Invalid date\nEnter new date (mm-dd-yy): 2/28/27\n");
    ASSERT_EQ(host_.clockSettings.size(), 1u);
    const ShellDateTime& set = host_.clockSettings[0];
    EXPECT_EQ(set.year, 2027);
    EXPECT_EQ(set.month, 2);
    EXPECT_EQ(set.day, 28);
    EXPECT_EQ(set.hour, 17);
    EXPECT_EQ(set.minute, 7);
}

TEST_F(ClockCommandTest, ValueOnTheCommandLineIsNotAskedFor) {
    EXPECT_EQ(Run("time 9:15"),
              "Current time is 17:07:00.00\nUnable to set the time: Operation not permitted\n");
    ASSERT_EQ(host_.clockSettings.size(), 1u);
    EXPECT_EQ(host_.clockSettings[0].hour, 9);
    console_.screen.clear();
    console_.lines = {""};
    // A bad value on the command line falls back to the question, and the empty answer then leaves
    // the single setting made by TIME above.
    EXPECT_EQ(Run("date 99-99-99"),
              "Current date is Mon 12-21-2026\nInvalid date\nEnter new date (mm-dd-yy): \n");
    EXPECT_EQ(host_.clockSettings.size(), 1u);
}

}  // namespace
}  // namespace corvane::command_shell
