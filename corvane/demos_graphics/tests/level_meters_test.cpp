// The recording-level meters: levels and tones from a random sequence computed here, the
// meter screen built from the layout (titles, scales, tick lines, bars), ESC noticed after
// the meter being drawn, and other keys without effect.
#include "corvane/demos_graphics/level_meters.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "corvane/demos_graphics/tests/screen_grid.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/randomizer.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::ExtendedKey;
using corvane::platform::Platform;
using Levels = std::array<int, 4>;

struct Cycle {
    Levels levels;
    int tone;
};

// The random sequence from the start state: state * 16598013 + 12820163 mod 2^24, each draw
// state / 2^24 in single precision; levels int(R * 77 + 1), tone int(R * 4038 + 39).
std::vector<Cycle> ExpectedCycles(int count) {
    std::uint32_t state = 327680;
    auto draw = [&state] {
        state =
            static_cast<std::uint32_t>((std::uint64_t{state} * 16598013u + 12820163u) % (1u << 24));
        return static_cast<float>(state) / 16777216.0f;
    };
    std::vector<Cycle> cycles;
    for (int k = 0; k < count; ++k) {
        Cycle c{};
        for (int& level : c.levels) level = static_cast<int>(std::floor(draw() * 77.0f + 1.0f));
        c.tone = static_cast<int>(std::floor(draw() * 4038.0f + 39.0f));
        cycles.push_back(c);
    }
    return cycles;
}

const char* const kTitles[4] = {
    "        R  I  G  H  T      R  E  C  O  R  D  I  N  G     L  E  V  E  L               ",
    "        L  E  F  T         R  E  C  O  R  D  I  N  G     L  E  V  E  L               ",
    "        T  O  T  A  L      R  E  C  O  R  D  I  N  G     L  E  V  E  L              ",
    "        B  L  A  N  K      R  E  C  O  R  D  I  N  G     L  E  V  E  L              ",
};
const std::string kScale =
    "0     10      20      30      40      50      60      70      80     90     100   ";

// Meter m (1-4) with `level` on its bar, as printed from row 4, 9, 14 or 19: the parts of
// the title, scale and tick line that run past column 80 are printed over by the next line.
void PutMeter(ScreenGrid& grid, int meter, int level) {
    int row = 5 * meter - 1;
    grid.Text(row, 1, std::string(kTitles[meter - 1]).substr(0, 80), 2, 7);
    grid.Text(row + 1, 1, kScale.substr(0, 80), 6, 7);
    grid.Put(row + 2, 1, 195, 6, 7);
    grid.Fill(row + 2, row + 2, 2, 77, 196, 6, 7);
    for (int column : {8, 16, 24, 32, 40, 48, 56, 64, 71}) grid.Put(row + 2, column, 197, 6, 7);
    grid.Put(row + 2, 78, 180, 6, 7);
    grid.Fill(row + 2, row + 2, 79, 80, ' ', 6, 7);
    grid.Fill(row + 3, row + 3, 1, 78, 222, 4, 7);
    grid.Fill(row + 3, row + 3, 1, level, 222, 3, 7);
}

ScreenGrid ExpectedMeters(const Levels& levels, int drawn = 4) {
    ScreenGrid grid(7, 7);
    for (int m = 1; m <= drawn; ++m) PutMeter(grid, m, levels[static_cast<std::size_t>(m - 1)]);
    return grid;
}

class LevelMetersTest : public ::testing::Test {
  protected:
    LevelMetersTest() : platform_(front_) {
        front_.EndWhenStepsRunOut();
        platform_.Text().KeyLegendOff();
        platform_.Text().Color(14, 1);
    }
    testing::ScriptedFrontEnd front_{testing::kPollSteps};
    Platform platform_;
};

TEST(LevelMetersModel, CyclesDrawLevelsThenToneFromTheRandomSequence) {
    Randomizer random;
    for (const Cycle& want : ExpectedCycles(400)) {
        MeterCycle got = DrawMeterCycle(random);
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(got.meterLevel[static_cast<std::size_t>(m)],
                      want.levels[static_cast<std::size_t>(m)]);
        }
        EXPECT_EQ(got.toneFrequency, want.tone);
    }
}

// Cycle 83 from the start holds a level of 77 (bar to column 77, one short of the empty bar)
// and a level of 1 (column 1 only).
TEST_F(LevelMetersTest, LevelsOf77And1) {
    std::vector<Cycle> cycles = ExpectedCycles(83);
    const Cycle& c = cycles.back();
    ASSERT_EQ(c.levels, (Levels{77, 37, 1, 33}));
    front_.EmptyPolls(4 * 82 + 3);
    front_.Check([&] {
        const TextScreen& screen = platform_.TextView();
        EXPECT_TRUE(SameScreen(screen, ExpectedMeters(c.levels)));
        EXPECT_EQ(screen.Cell(7, 77).attribute, 0x73);  // level 77 in 3 on 7
        EXPECT_EQ(screen.Cell(7, 78).attribute, 0x74);  // the empty bar in 4 on 7
        EXPECT_EQ(screen.Cell(17, 1).attribute, 0x73);  // level 1
        EXPECT_EQ(screen.Cell(17, 2).attribute, 0x74);
    });
    front_.Key("\x1b");
    RunLevelMeters(platform_);
    ASSERT_EQ(front_.tones.size(), 84u);
    for (std::size_t k = 0; k < cycles.size(); ++k) {
        EXPECT_EQ(front_.tones[k].frequency, cycles[k].tone);
        EXPECT_NEAR(front_.tones[k].duration, 1 / 18.2, 1e-9);
    }
}

// ESC read after meter m of the second cycle: meters 1 to m show the second cycle's levels,
// the others still the first cycle's; the screen stays, with foreground 3 selected.
TEST(LevelMetersEsc, NoticedAfterTheMeterBeingDrawn) {
    std::vector<Cycle> cycles = ExpectedCycles(2);
    for (int m = 1; m <= 4; ++m) {
        testing::ScriptedFrontEnd front{testing::kPollSteps};
        front.EndWhenStepsRunOut();
        Platform platform(front);
        platform.Text().KeyLegendOff();
        front.EmptyPolls(4 + m - 1).Key("\x1b");
        RunLevelMeters(platform);
        ScreenGrid grid = ExpectedMeters(cycles[0].levels);
        for (int n = 1; n <= m; ++n)
            PutMeter(grid, n, cycles[1].levels[static_cast<std::size_t>(n - 1)]);
        EXPECT_TRUE(SameScreen(platform.TextView(), grid)) << "ESC after meter " << m;
        EXPECT_EQ(platform.TextView().Foreground(), 3);
        EXPECT_EQ(front.tones.size(), 2u);
    }
    // In the first cycle the meters after the one being drawn are not on the screen yet.
    testing::ScriptedFrontEnd front{testing::kPollSteps};
    front.EndWhenStepsRunOut();
    Platform platform(front);
    platform.Text().KeyLegendOff();
    front.EmptyPolls(1).Key("\x1b");
    RunLevelMeters(platform);
    EXPECT_TRUE(SameScreen(platform.TextView(), ExpectedMeters(cycles[0].levels, 2)));
}

// Other keys are read and discarded, also when several arrive at once: the screens are
// those of the sequence alone.
TEST_F(LevelMetersTest, OtherKeysHaveNoEffect) {
    std::vector<Cycle> cycles = ExpectedCycles(4);
    front_.Key("a").Key("\r").Key(ExtendedKey(72)).Key(" ");  // cycle 1
    front_.Key("q").Key("w").Key("e");                        // cycle 2, meters 1-3
    front_.Check(
        [&] { EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedMeters(cycles[1].levels))); });
    front_.Keys({"r", "t", "y", "u"});  // read one each by the four meters of cycle 3
    front_.Key("\x1b");                 // read after meter 1 of cycle 4
    RunLevelMeters(platform_);
    ScreenGrid grid = ExpectedMeters(cycles[2].levels);
    PutMeter(grid, 1, cycles[3].levels[0]);
    EXPECT_TRUE(SameScreen(platform_.TextView(), grid));
}

// The counting loop after the first meter's tick line lasts 2000 x 25 us of the clock; the
// tones are queued one behind the other, so a cycle takes at least a clock tick.
TEST_F(LevelMetersTest, PaceComesFromTheClockAndTheTones) {
    front_.EmptyPolls(4 * 10).Key("\x1b");  // read after meter 1 of cycle 11
    RunLevelMeters(platform_);
    const std::vector<corvane::platform::Tone>& tones = front_.tones;
    ASSERT_EQ(tones.size(), 11u);
    for (std::size_t k = 1; k < tones.size(); ++k) {
        EXPECT_NEAR(tones[k].start - tones[k - 1].start, 1 / 18.2, 1e-9);
    }
    EXPECT_GE(front_.now, 10 / 18.2 + 0.05);
}

// The scenario of the real program snaps the meters while they run and lists the tones
// played so far. The snap falls into the counting loop of cycle 84: its tone has begun and
// its first meter's title, scale and tick line have been printed again (the same cells,
// except the two blanks after the tick line that run on over the start of the bar), while
// the bars still show cycle 83, the one with the levels 77 and 1.
std::vector<int> ToneFrequencies(const std::string& listing) {
    std::istringstream in(listing);
    std::vector<int> frequencies;
    double start, frequency, duration;
    while (in >> start >> frequency >> duration) frequencies.push_back(static_cast<int>(frequency));
    return frequencies;
}

TEST(LevelMetersScenario, ExpectedFilesAreTheSequence) {
    std::vector<int> played = ToneFrequencies(ScenarioFile("level_meters", "tones.txt"));
    std::vector<Cycle> cycles = ExpectedCycles(static_cast<int>(played.size()));
    ASSERT_EQ(played.size(), 84u);
    for (std::size_t k = 0; k < played.size(); ++k) EXPECT_EQ(played[k], cycles[k].tone) << k;
    ScreenGrid grid = ExpectedMeters(cycles[82].levels);
    grid.Fill(7, 7, 1, 2, ' ', 6, 7);
    EXPECT_EQ(ScenarioFile("level_meters", "meters.txt"), GridText(grid));
    EXPECT_EQ(ScenarioFile("level_meters", "meters.attr"), GridAttr(grid));
}

}  // namespace
}  // namespace corvane::demos_graphics
