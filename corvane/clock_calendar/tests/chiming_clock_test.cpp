#include "corvane/clock_calendar/chiming_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "corvane/clock_calendar/clock_glyphs.h"
#include "corvane/clock_calendar/tests/clock_front_end.h"

namespace corvane::clock_calendar {
namespace {

using corvane::platform::TextScreen;

constexpr int kColumns[] = {5, 14, 26, 32, 42, 54, 60, 70};  // digits and colons
constexpr double kTickSeconds = 1 / 18.2;
constexpr float kStrike = 261.63f;  // C of octave 3

bool IsTick(const Tone& t) {
    return (t.frequency == 5000.0f || t.frequency == 2000.0f) &&
           std::fabs(t.duration - kTickSeconds) < 1e-6;
}

class ChimingClockTest : public ::testing::Test {
  protected:
    TextScreen& Screen() { return platform.Text(); }
    void Mark() {
        for (int column : kColumns) {
            Screen().Locate(10, column);
            Screen().Print("X", false);
        }
    }
    // The columns whose marks are gone (the glyph there was written again).
    std::vector<int> Redrawn() {
        std::vector<int> redrawn;
        for (int column : kColumns) {
            if (Screen().Cell(10, column).character != 'X') redrawn.push_back(column);
        }
        return redrawn;
    }

    ClockFrontEnd frontEnd{CivilTime{2026, 12, 21, 10, 59, 58}};
    corvane::platform::Platform platform{frontEnd};
};

TEST_F(ChimingClockTest, OnlyTheDigitsThatChangedAreWrittenAgain) {
    std::vector<int> atNewSecond, atNewHour;
    frontEnd.At(0.5, [this] { Mark(); });
    frontEnd.At(1.5, [&] {  // 10:59:59
        atNewSecond = Redrawn();
        Mark();
    });
    frontEnd.At(2.5, [&] { atNewHour = Redrawn(); });  // 11:00:00
    frontEnd.KeyAt(2.6, "q");
    RunChimingClock(platform);
    EXPECT_EQ(atNewSecond, (std::vector<int>{70}));
    EXPECT_EQ(atNewHour, (std::vector<int>{14, 26, 32, 42, 54, 60, 70}));
    // The glyph rows of the new hour units digit, 1, and the colon after it.
    for (int row = 0; row < kGlyphRows; ++row) {
        EXPECT_EQ(RowText(Screen(), 10 + row, 14, 21), DigitGlyph(1)[row]);
        EXPECT_EQ(RowText(Screen(), 10 + row, 26, 27), ColonGlyph()[row]);
    }
}

TEST_F(ChimingClockTest, AnyKeyEndsItAndIsTakenAlone) {
    const std::string keys[] = {"a", "\x1B", "\r", " ",
                                corvane::platform::ExtendedKey(corvane::platform::scan::F12)};
    double at = 0.5;
    for (const std::string& key : keys) {
        frontEnd.KeyAt(at, key);
        frontEnd.KeyAt(at, "z");
        RunChimingClock(platform);
        EXPECT_NEAR(frontEnd.now, at, 0.015);
        EXPECT_EQ(platform.Keys().Poll(), "z");
        EXPECT_TRUE(platform.Keys().Buffer().Empty());
        at += 1.0;
    }
}

// Runs the clock from `start` for `seconds` and returns the tones.
std::vector<Tone> RunFor(CivilTime start, double seconds, std::vector<double>* sleeps = nullptr) {
    ClockFrontEnd frontEnd(start);
    corvane::platform::Platform platform(frontEnd);
    frontEnd.KeyAt(seconds, "q");
    RunChimingClock(platform);
    if (sleeps) *sleeps = frontEnd.sleepSeconds;
    return frontEnd.tones;
}

struct QuarterCase {
    int minute;
    int notes;  // notes of the phrases (four per phrase)
    int held;   // seconds of ticks held back, counted from the quarter
};

// Opened two seconds before a quarter, in an arming minute: the phrases sound at the
// quarter, the ticks stop for `held` seconds, and the first tick after them is 5000 Hz.
TEST(ChimingClockQuartersTest, EachQuarterPlaysItsPhrasesAndHoldsItsTicks) {
    const QuarterCase cases[] = {{15, 4, 2}, {30, 8, 5}, {45, 12, 7}};
    for (const QuarterCase& c : cases) {
        std::vector<Tone> tones = RunFor({2026, 12, 21, 10, c.minute - 1, 58}, 12);
        ASSERT_GE(tones.size(), 2u + c.notes + 2);
        EXPECT_EQ(tones[0].frequency, 5000.0f);  // the first tick after entry
        EXPECT_EQ(tones[1].frequency, 2000.0f);
        double quarter = 2.0;  // seconds after the start
        for (int i = 0; i < c.notes; ++i) {
            EXPECT_FALSE(IsTick(tones[2 + i])) << c.minute;
            EXPECT_GT(tones[2 + i].start, quarter);
        }
        const Tone& next = tones[2 + c.notes];
        EXPECT_TRUE(IsTick(next)) << c.minute;
        EXPECT_EQ(next.frequency, 5000.0f) << c.minute;
        double chimeEnd = tones[1 + c.notes].start + tones[1 + c.notes].duration;
        EXPECT_NEAR(next.start, std::max(quarter + c.held, chimeEnd), 0.02) << c.minute;
        EXPECT_EQ(tones[3 + c.notes].frequency, 2000.0f) << c.minute;
    }
}

TEST(ChimingClockQuartersTest, AQuarterIsSilentUnlessAnArmingMinuteWasSeenBeforeIt) {
    for (const Tone& t : RunFor({2026, 12, 21, 10, 30, 5}, 8)) EXPECT_TRUE(IsTick(t));
    for (const Tone& t : RunFor({2026, 12, 21, 10, 15, 59}, 3)) EXPECT_TRUE(IsTick(t));
    int notes = 0;
    for (const Tone& t : RunFor({2026, 12, 21, 10, 29, 59}, 3)) notes += IsTick(t) ? 0 : 1;
    EXPECT_EQ(notes, 8);
}

// The full hour: four phrases, the pause, one strike per hour (12 at midnight), the ticks
// held for strikes + 9 seconds, and the clock never stops while it all sounds.
TEST(ChimingClockHoursTest, StrikesCountTheHourAndTheClockKeepsRunning) {
    for (int hour : {0, 1, 13, 18, 23}) {
        int strikes = hour == 0 ? 12 : hour;
        CivilTime start{2026, 12, 21, (hour + 23) % 24, 59, 58};
        std::vector<double> sleeps;
        std::vector<Tone> tones = RunFor(start, 2 + strikes + 12, &sleeps);
        // The loop only ever rests between its passes; it never waits for the music queue.
        for (double s : sleeps) ASSERT_LE(s, 0.0100001) << hour;
        std::vector<Tone> chime;
        std::vector<Tone> ticksAfter;
        for (std::size_t i = 2; i < tones.size(); ++i) {
            (IsTick(tones[i]) ? ticksAfter : chime).push_back(tones[i]);
        }
        ASSERT_EQ(chime.size(), 16u + strikes) << hour;
        for (int i = 0; i < strikes; ++i) EXPECT_NEAR(chime[16 + i].frequency, kStrike, 0.01);
        // Pause and strikes: one second each after the four phrases.
        EXPECT_NEAR(chime[16].start - (chime[15].start + 0.5), 1.0, 1e-6) << hour;
        ASSERT_FALSE(ticksAfter.empty()) << hour;
        EXPECT_EQ(ticksAfter[0].frequency, 5000.0f) << hour;
        double chimeEnd = chime.back().start + 1.0;  // the last strike and its rest
        EXPECT_NEAR(ticksAfter[0].start, std::max(2.0 + strikes + 9, chimeEnd), 0.02) << hour;
    }
}

}  // namespace
}  // namespace corvane::clock_calendar
