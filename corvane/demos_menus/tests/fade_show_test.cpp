#include "corvane/demos_menus/fade_show.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "corvane/demos_menus/tests/demo_harness.h"
#include "corvane/platform/graphics/palettes.h"

namespace corvane::demos_menus {
namespace {

using corvane::platform::DefaultVgaPalette;
using corvane::platform::GraphicsMode;
using corvane::platform::PaletteColour;

using Palette = std::vector<PaletteColour>;

// The harness's front end, with a look at every frame presented.
class FadeFrontEnd : public testing::ScriptedFrontEnd {
  public:
    FadeFrontEnd() : testing::ScriptedFrontEnd(HarnessFrontEnd()) {}
    void Present() override {
        if (onPresent) onPresent();
    }
    std::function<void()> onPresent;
};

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
    // Records the palette of every presented frame, with the virtual time it was shown at.
    void RecordPresentedFrames() {
        front.onPresent = [this] {
            const auto& g = platform.GraphicsView();
            if (!g.Active()) return;
            Palette palette;
            for (int e = 0; e < 256; ++e) palette.push_back(g.PaletteEntry(e));
            presented.push_back(palette);
            presentedAt.push_back(front.now);
        };
    }

    FadeFrontEnd front;
    double pauseSeconds = 0;  // the timed waits
    double busySeconds = 0;   // the counting delays
    Platform platform;
    std::vector<AtPause> pauses;  // two polls per timed wait: at its start and its end
    std::vector<Palette> presented;
    std::vector<double> presentedAt;
};

PaletteColour Level(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// Stripes: 320 x 50 counts; 300 counts after each palette write of the four fades (64
// writes each), of the frames' 17 sweeps (64 each), of the background's 8 ramps (64 each)
// and of the ring's 24 sweeps (64 each); 25 us a count.
constexpr double kBusySeconds = (320 * 50 + (4 + 17 + 8 + 24) * 64 * 300) * 25e-6;

TEST_F(FadeShowTest, PausesAddUpTo34SecondsAndTheShowEndsInTextMode) {
    RunFadeShow(platform);
    EXPECT_NEAR(pauseSeconds, 34.0, 1e-9);
    EXPECT_NEAR(busySeconds, kBusySeconds, 1e-9);
    EXPECT_EQ(platform.GraphicsView().Mode(), GraphicsMode::kNone);
    EXPECT_EQ(platform.TextView().Columns(), 80);
    EXPECT_EQ(platform.TextView().Rows(), 25);
    ASSERT_EQ(pauses.size(), 26u);  // 13 timed waits
}

TEST_F(FadeShowTest, TextsAndPaletteAtThePauses) {
    RunFadeShow(platform);
    ASSERT_EQ(pauses.size(), 26u);
    // Pause 1 is at index 0, pause 2 at index 2, and pause 13 at index 24. The result is a copy of
    // the whole record.
    auto at = [&](int pause) { return pauses[2 * (pause - 1)]; };  // 1-based, at its start
    // Rows and columns count from 0 here, so this is row 6 from column 18.
    EXPECT_EQ(at(2).rows[5].substr(17, 5), "LUMEN");
    EXPECT_EQ(at(2).rows[20].substr(7, 27), "A GRAPHICS DEMO FOR VELMORA");
    for (int e = 0; e < 64; ++e) {
        EXPECT_EQ(at(1).palette[64 + e], Level(0, e, 0)) << "green sphere ramp " << e;
        EXPECT_EQ(at(3).palette[e], Level(e, 0, 0)) << "red ramp " << e;
        EXPECT_EQ(at(6).palette[e], Level(0, e, 0)) << "turned green " << e;
        // Entry 0 is the exception in the blue ramp: it holds level 1 where the other ramps hold
        // 0.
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
    // The reference binds to the copy that `at` returns and keeps it alive to the end of the test.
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
    EXPECT_NEAR(busySeconds, kBusySeconds, 1e-9);
    EXPECT_FALSE(platform.Keys().Buffer().Empty()) << "the keys stay for the shell";
    EXPECT_EQ(platform.GraphicsView().Mode(), GraphicsMode::kNone);
}

using Ramp = PaletteColour (*)(int);
PaletteColour RedAt(int e) {
    return Level(e, 0, 0);
}
PaletteColour GreenAt(int e) {
    return Level(0, e, 0);
}
PaletteColour BlueAt(int e) {
    return Level(0, 0, e);
}
PaletteColour MagentaAt(int e) {
    return Level(e, 0, e);
}
PaletteColour CyanAt(int e) {
    return Level(0, e, e);
}
PaletteColour YellowAt(int e) {
    return Level(e, e, 0);
}

struct Write {
    int entry;
    PaletteColour colour;
};

// The states of entries first.. (as many as `start` holds) after each of `writes`, from
// `start`, with repeats of the same state left out.
std::vector<Palette> StatesAfter(Palette start, int first, const std::vector<Write>& writes) {
    std::vector<Palette> states;
    Palette state = start;
    for (const Write& w : writes) {
        state[w.entry - first] = w.colour;
        if (state != (states.empty() ? start : states.back())) states.push_back(state);
    }
    return states;
}

// Whether the presented frames show every one of `states` (entries [first, first + count)),
// in this order.
bool ShowsInOrder(const std::vector<Palette>& presented, int first, int count,
                  const std::vector<Palette>& states) {
    std::size_t next = 0;
    for (const Palette& frame : presented) {
        if (next == states.size()) break;
        Palette part(frame.begin() + first, frame.begin() + first + count);
        if (part == states[next]) ++next;
    }
    return next == states.size();
}

Palette RampOf(Ramp ramp, bool reversed) {
    Palette palette;
    for (int e = 0; e < 64; ++e) palette.push_back(ramp(reversed ? 63 - e : e));
    return palette;
}

// Steps 13, 16 and 18 change the palette in sweeps; a frame is presented after every write,
// so each intermediate state is seen, and the next write comes 300 counts (7.5 ms) later.
TEST_F(FadeShowTest, EveryWriteOfTheSweepsIsPresented) {
    RecordPresentedFrames();
    RunFadeShow(platform);
    std::vector<Write> frames, background, ring;
    for (int i = 0; i < 4; ++i) {
        for (Ramp ramp : {RedAt, GreenAt, BlueAt, MagentaAt}) {
            for (int e = 0; e < 64; ++e) frames.push_back({e, ramp(e)});
        }
    }
    for (int e = 0; e < 64; ++e) frames.push_back({e, RedAt(e)});
    for (int i = 0; i < 2; ++i) {
        for (Ramp ramp : {RedAt, GreenAt, BlueAt, MagentaAt}) {
            for (int e = 0; e < 64; ++e) background.push_back({0, ramp(e)});
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (Ramp ramp : {GreenAt, RedAt, BlueAt, MagentaAt, CyanAt, YellowAt}) {
            for (int e = 0; e < 64; ++e) ring.push_back({64 + e, ramp(63 - e)});
        }
    }
    std::vector<Palette> step13 = StatesAfter(RampOf(MagentaAt, false), 0, frames);
    std::vector<Palette> step16 = StatesAfter({RedAt(0)}, 0, background);
    std::vector<Palette> step18 = StatesAfter(RampOf(YellowAt, true), 64, ring);
    // Level 0 is black in every ramp: the frames' outer entry 0 and the ring's entry 127
    // never change, and the background's first write repeats its black.
    EXPECT_EQ(step13.size(), 17u * 63);
    EXPECT_EQ(step16.size(), 8u * 64 - 1);
    EXPECT_EQ(step18.size(), 24u * 63);
    EXPECT_TRUE(ShowsInOrder(presented, 0, 64, step13)) << "the frames' sweeps";
    EXPECT_TRUE(ShowsInOrder(presented, 0, 1, step16)) << "the background's flashes";
    EXPECT_TRUE(ShowsInOrder(presented, 64, 64, step18)) << "the ring's sweeps";
    for (std::size_t i = 1; i < presentedAt.size(); ++i) {
        ASSERT_GE(presentedAt[i] - presentedAt[i - 1], 300 * 25e-6 - 1e-9) << "frame " << i;
    }
}

}  // namespace
}  // namespace corvane::demos_menus
