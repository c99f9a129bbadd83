#include "corvane/platform/window/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::platform {
namespace {

std::vector<int16_t> Render(SquareWave& wave, int count) {
    // Filled with a value no test expects, so that a sample Fill failed to write does not pass for
    // silence.
    std::vector<int16_t> out(count, 1234);
    wave.Fill(out.data(), count);
    return out;
}

int CountSignChanges(const std::vector<int16_t>& samples, int begin, int end) {
    int changes = 0;
    for (int i = begin + 1; i < end; ++i) {
        // Zero counts as not positive, so a step from a high sample into silence is a change too,
        // but one from a low sample is not.
        if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
    }
    return changes;
}

TEST(SquareWave, ToneLastsItsDurationThenSilence) {
    SquareWave wave(44100, 1000);
    wave.Queue(441.0, 0.5);
    EXPECT_EQ(wave.QueuedSamples(), 22050);
    std::vector<int16_t> out = Render(wave, 30000);
    for (int i = 0; i < 22050; ++i) ASSERT_NE(out[i], 0) << i;
    for (int i = 22050; i < 30000; ++i) ASSERT_EQ(out[i], 0) << i;
    // 441 Hz for half a second: 220.5 periods, two level changes each.
    EXPECT_EQ(CountSignChanges(out, 0, 22050), 440);
    // At 441 Hz a period is 100 samples, so the level is high for samples 0 to 49 and turns low at
    // 50.
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[50], -1000);
}

TEST(SquareWave, InaudibleToneIsSilenceOfTheSameLength) {
    SquareWave wave(8000);
    // Each tone is 0.25 * 8000 = 2000 samples, so sound is due from sample 2000 to 3999.
    wave.Queue(25000.0, 0.25);
    wave.Queue(1000.0, 0.25);
    std::vector<int16_t> out = Render(wave, 5000);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(out[i], 0) << i;
    EXPECT_NE(out[2000], 0);
    EXPECT_NE(out[3999], 0);
    EXPECT_EQ(out[4000], 0);
}

TEST(SquareWave, FractionalDurationsKeepTheirTotal) {
    // A tick is 1/18.2 s: 2423.07... samples at 44100 Hz. A thousand ticks must come to
    // the rounded total, not a thousand times the rounded tick.
    SquareWave wave(44100);
    // Without the carry each tick would be cut to 2423 samples, and the total would be 2423000
    // instead of 2423076.
    for (int i = 0; i < 1000; ++i) wave.Queue(25000.0, 1.0 / 18.2);
    EXPECT_EQ(wave.QueuedSamples(), static_cast<int64_t>(1000 * 44100 / 18.2));
}

TEST(SquareWave, FillAcrossCallsContinuesTheWave) {
    SquareWave whole(8000, 100);
    SquareWave pieces(8000, 100);
    whole.Queue(300.0, 0.1);
    whole.Queue(700.0, 0.1);
    pieces.Queue(300.0, 0.1);
    pieces.Queue(700.0, 0.1);
    std::vector<int16_t> expected = Render(whole, 1700);
    std::vector<int16_t> joined;
    // The parts add up to 1700. The change of tone at sample 800 falls inside the third part (334
    // to 833), and the last runs 100 samples past the end of the queue.
    for (int part : {1, 333, 500, 866}) {
        std::vector<int16_t> chunk = Render(pieces, part);
        joined.insert(joined.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(joined, expected);
}

TEST(SquareWave, ClearSilencesAtOnce) {
    SquareWave wave(8000);
    wave.Queue(500.0, 10.0);
    // Starts the long tone first, so that Clear has to drop one that is partly played.
    Render(wave, 100);
    wave.Clear();
    EXPECT_EQ(wave.QueuedSamples(), 0);
    std::vector<int16_t> out = Render(wave, 100);
    for (int16_t s : out) ASSERT_EQ(s, 0);
}

// A tone playing plays to its end and nothing follows it; a silence playing (the gap
// before a later tone) ends at once together with what is behind it.
TEST(SquareWave, DropBehindCurrentKeepsOnlyAnAudibleToneInProgress) {
    SquareWave wave(8000);
    wave.Queue(500.0, 0.1);  // 800 samples
    wave.Queue(700.0, 1.0);
    Render(wave, 300);
    wave.DropBehindCurrent();
    EXPECT_EQ(wave.QueuedSamples(), 500);
    std::vector<int16_t> out = Render(wave, 1000);
    for (int i = 0; i < 500; ++i) ASSERT_NE(out[i], 0) << i;
    for (int i = 500; i < 1000; ++i) ASSERT_EQ(out[i], 0) << i;

    wave.Queue(0.0, 1.0);  // a gap, then a tone
    wave.Queue(700.0, 1.0);
    Render(wave, 100);
    wave.DropBehindCurrent();
    EXPECT_EQ(wave.QueuedSamples(), 0);
}

TEST(SquareWave, AudibleRange) {
    EXPECT_TRUE(SquareWave::IsAudible(37.0));
    EXPECT_TRUE(SquareWave::IsAudible(20000.0));
    EXPECT_FALSE(SquareWave::IsAudible(20000.5));
    EXPECT_FALSE(SquareWave::IsAudible(32767.0));
    EXPECT_FALSE(SquareWave::IsAudible(0.0));
}

TEST(SquareWave, ZeroOrNegativeDurationQueuesNothing) {
    SquareWave wave(8000);
    wave.Queue(440.0, 0.0);
    wave.Queue(440.0, -1.0);
    EXPECT_EQ(wave.QueuedSamples(), 0);
}

}  // namespace
}  // namespace corvane::platform
