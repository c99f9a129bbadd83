// The pyramid intro: its dots, its triangle, its waits, and that no key stops it.
#include "corvane/demos_graphics/pyramid_intro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using testing::kEsc;

class PyramidIntroTest : public ::testing::Test {
  protected:
    void SetUp() override { front.localBase = 17 * 3600; }

    // The times at which the two timed waits begin and end.
    struct Wait {
        double start = -1, end = -1;
    };
    std::vector<Wait> RunRecordingWaits() {
        std::vector<Wait> waits;
        bool inWait = false;
        front.afterSleep = [&](double startedAt, bool untilKey) {
            if (!untilKey) {
                inWait = false;
                return;
            }
            if (!inWait) waits.push_back({startedAt, 0});
            inWait = true;
            waits.back().end = front.now;
        };
        RunPyramidIntro(platform);
        return waits;
    }

    testing::ScriptedFrontEnd front;
    Platform platform{front};
};

std::string GridRow(const Platform& platform, int row) {
    return testing::RowText(platform.TextView(), row, 1, 80);
}

// Every dot reseeds from the clock: one clock reading per dot, 25682 of them. The welcome
// line stands at row 16, column 20 during the first wait, the closing line at row 26,
// column 5 during the second, in the mode's default colour 15.
TEST_F(PyramidIntroTest, DrawsTheDotsOfSeventyPasses) {
    std::vector<std::string> rows;
    front.afterSleep = [&](double, bool untilKey) {
        if (!untilKey) return;
        rows.push_back(GridRow(platform, rows.empty() ? 16 : 26));
        EXPECT_EQ(platform.TextView().Cell(rows.size() == 1 ? 16 : 26, 21).attribute, 15);
    };
    RunPyramidIntro(platform);
    EXPECT_EQ(front.clockReadings, 25682);
    ASSERT_EQ(rows.size(), 2u);
    std::string welcome(80, ' '), closing(80, ' ');
    welcome.replace(19, 43, " W E L C O M E   T O   V E L M O R A       ");
    closing.replace(4, 66, "    A    P I R A M I D                        O F     V A L U E   ");
    EXPECT_EQ(rows[0], welcome);
    EXPECT_EQ(rows[1], closing);
    EXPECT_FALSE(platform.TextView().InGraphicsMode());
    EXPECT_EQ(platform.TextView().Columns(), 80);
}

// At the closing wait the screen holds the triangle alone (the rectangles were cleared):
// every lit pixel above the closing line lies in the triangle (0,0), (620,0), (310,460),
// and the points reach all three corners.
TEST_F(PyramidIntroTest, TrianglePointsLieInTheTriangle) {
    std::vector<uint8_t> pixels;
    int waits = 0;
    front.afterSleep = [&](double, bool untilKey) {
        if (!untilKey || ++waits != 2) return;
        const auto& screen = platform.GraphicsView();
        pixels.assign(screen.Pixels(), screen.Pixels() + 640 * 480);
    };
    RunPyramidIntro(platform);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    int lit = 0;
    bool nearCorner[3] = {false, false, false};
    for (int y = 0; y < 400; ++y) {  // the closing line is on text row 26, from pixel 400
        for (int x = 0; x < 640; ++x) {
            if (pixels[y * 640 + x] == 0) continue;
            ++lit;
            // Inside, with half a pixel for rounding: y <= 460 x / 310 and y <= 460 (620 - x) /
            // 310.
            EXPECT_LE(y, 460.0 * x / 310 + 1.5) << x << "," << y;
            EXPECT_LE(y, 460.0 * (620 - x) / 310 + 1.5) << x << "," << y;
            EXPECT_GE(pixels[y * 640 + x], 1);
            EXPECT_LE(pixels[y * 640 + x], 15);
            if (x < 10 && y < 10) nearCorner[0] = true;
            if (x > 610 && y < 10) nearCorner[1] = true;
            if (y > 390 && x > 250 && x < 370) nearCorner[2] = true;
        }
    }
    EXPECT_GT(lit, 5000);
    EXPECT_TRUE(nearCorner[0] && nearCorner[1] && nearCorner[2]);
}

// Keys typed at any time, ESC included, stop nothing: all dots, all 20000 triangle polls
// and both waits run; the keys typed before a wait do not shorten it, and the triangle
// reads and drops them.
TEST_F(PyramidIntroTest, NoKeyStopsIt) {
    for (int poll = 1; poll <= 30000; poll += 997) front.KeyAtPoll(poll, kEsc);
    std::vector<Wait> waits = RunRecordingWaits();
    EXPECT_EQ(front.clockReadings, 25682);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_NEAR(waits[0].end - waits[0].start, 4.0, 1e-9);
    EXPECT_NEAR(waits[1].end - waits[1].start, 4.0, 1e-9);
    EXPECT_GE(front.polls, 20000);
    EXPECT_FALSE(platform.TextView().InGraphicsMode());
}

// A key pressed during the first wait ends that wait only; it stays unread until the
// triangle drops it, and the closing wait lasts its four seconds.
TEST_F(PyramidIntroTest, AKeyDuringAWaitEndsThatWaitOnly) {
    std::vector<Wait> plain = RunRecordingWaits();
    ASSERT_EQ(plain.size(), 2u);
    testing::ScriptedFrontEnd second;
    second.localBase = front.localBase;
    Platform again(second);
    second.KeyAt(plain[0].start + 1.5, "q");
    std::vector<Wait> waits;
    bool inWait = false;
    second.afterSleep = [&](double startedAt, bool untilKey) {
        if (!untilKey) {
            inWait = false;
            return;
        }
        if (!inWait) waits.push_back({startedAt, 0});
        inWait = true;
        waits.back().end = second.now;
    };
    RunPyramidIntro(again);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_NEAR(waits[0].end - waits[0].start, 1.5, 1e-9);
    EXPECT_NEAR(waits[1].end - waits[1].start, 4.0, 1e-9);
    EXPECT_TRUE(again.Keys().Buffer().Empty());
}

}  // namespace
}  // namespace corvane::demos_graphics
