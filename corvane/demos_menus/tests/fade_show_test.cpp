#include "corvane/demos_menus/fade_show.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/demos_menus/tests/demo_harness.h"
#include "corvane/platform/graphics/palettes.h"

namespace corvane::demos_menus {
namespace {

using corvane::platform::DefaultVgaPalette;
using corvane::platform::GraphicsMode;
using corvane::platform::PaletteColour;

// What the show looks like at each timed wait.
struct AtPause {
    std::vector<std::string> rows;
    std::vector<PaletteColour> palette;
};

class FadeShowTest : public ::testing::Test {
  protected:
    FadeShowTest() : platform(front) {
        front.afterSleep = [this](double startedAt, bool untilKey) {
            (untilKey ? pauseSeconds : busySeconds) += front.now - startedAt;
        };
        front.onPoll = [this](int) {
            const auto& g = platform.GraphicsView();
            if (!g.Active()) return;
            AtPause p;
            for (int r = 1; r <= 25; ++r)
                p.rows.push_back(testing::RowText(platform.TextView(), r, 1, 40));
            for (int e = 0; e < 256; ++e) p.palette.push_back(g.PaletteEntry(e));
            pauses.push_back(p);
        };
    }
    testing::ScriptedFrontEnd front = HarnessFrontEnd();
    double pauseSeconds = 0;  // the timed waits
    double busySeconds = 0;   // the counting delays
    Platform platform;
    std::vector<AtPause> pauses;  // two polls per timed wait: at its start and its end
};

PaletteColour Level(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

TEST_F(FadeShowTest, PausesAddUpTo34SecondsAndTheShowEndsInTextMode) {
    RunFadeShow(platform);
    EXPECT_NEAR(pauseSeconds, 34.0, 1e-9);
    // Stripes: 320 x 50 counts; four fades of 64 x 300 counts; 25 us a count.
    EXPECT_NEAR(busySeconds, (320 * 50 + 4 * 64 * 300) * 25e-6, 1e-9);
    EXPECT_EQ(platform.GraphicsView().Mode(), GraphicsMode::kNone);
    EXPECT_EQ(platform.TextView().Columns(), 80);
    EXPECT_EQ(platform.TextView().Rows(), 25);
    ASSERT_EQ(pauses.size(), 26u);  // 13 timed waits
}

TEST_F(FadeShowTest, TextsAndPaletteAtThePauses) {
    RunFadeShow(platform);
    ASSERT_EQ(pauses.size(), 26u);
    auto at = [&](int pause) { return pauses[2 * (pause - 1)]; };  // 1-based, at its start
    EXPECT_EQ(at(2).rows[5].substr(17, 5), "LUMEN");
    EXPECT_EQ(at(2).rows[20].substr(7, 27), "A GRAPHICS DEMO FOR VELMORA");
    for (int e = 0; e < 64; ++e) {
        EXPECT_EQ(at(1).palette[64 + e], Level(0, e, 0)) << "green sphere ramp " << e;
        EXPECT_EQ(at(3).palette[e], Level(e, 0, 0)) << "red ramp " << e;
        EXPECT_EQ(at(6).palette[e], Level(0, e, 0)) << "turned green " << e;
        EXPECT_EQ(at(7).palette[e], Level(0, 0, e == 0 ? 1 : e)) << "turned blue " << e;
        EXPECT_EQ(at(9).palette[e], Level(e, 0, e)) << "magenta " << e;
        EXPECT_EQ(at(10).palette[e], Level(e, 0, 0));
        EXPECT_EQ(at(10).palette[64 + e], Level(0, e, 0));
        EXPECT_EQ(at(10).palette[128 + e], Level(0, 0, e));
        EXPECT_EQ(at(10).palette[192 + e], Level(e, 0, e));
        // After four rounds of six sweeps the outer ring ends on the yellow sweep, entry 64
        // brightest; the inner entries stay yellow with level = entry.
        EXPECT_EQ(at(12).palette[64 + e], Level(63 - e, 63 - e, 0)) << "ring " << e;
        EXPECT_EQ(at(12).palette[e], Level(e, e, 0)) << "inner " << e;
    }
    EXPECT_EQ(at(8).palette[0], Level(0, 63, 0)) << "background after its green ramp";
    EXPECT_EQ(at(11).palette[0], Level(63, 0, 63)) << "background after its flashes";
    const AtPause& end = at(13);
    EXPECT_EQ(end.rows[9].substr(14, 7), "THE END");
    EXPECT_EQ(end.rows[14].substr(0, kFadeShowCredits.size()), kFadeShowCredits);
    for (int e = 0; e < 256; ++e) EXPECT_EQ(end.palette[e], DefaultVgaPalette()[e]) << e;
}

TEST_F(FadeShowTest, KeyHeldDownShortensOnlyThePauses) {
    for (int i = 1; i <= 2000; ++i) front.KeyAt(0.03 * i, "k");  // a repeating key
    RunFadeShow(platform);
    EXPECT_LT(pauseSeconds, 13 * 0.03 + 1e-9);
    EXPECT_GT(pauseSeconds, 0.0);
    EXPECT_NEAR(busySeconds, (320 * 50 + 4 * 64 * 300) * 25e-6, 1e-9);
    EXPECT_FALSE(platform.Keys().Buffer().Empty()) << "the keys stay for the shell";
    EXPECT_EQ(platform.GraphicsView().Mode(), GraphicsMode::kNone);
}

}  // namespace
}  // namespace corvane::demos_menus
