/*
 * Runs the colour viewer with scripted keys and checks what was on the screen at its polls. The
 * fixture's poll hook reads number, hint and rectangle colour into a list, and the tests then
 * compare that list by position. Keys must be queued before Run, which returns once the viewer has
 * been left by an ESC in manual mode. The recorded tones serve as the evidence for pacing.
 */
#include "corvane/demos_menus/colour_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/demos_menus/tests/demo_harness.h"

namespace corvane::demos_menus {
namespace {

using corvane::platform::GraphicsMode;
namespace scan = corvane::platform::scan;

const std::string kTitle = "  256 COLOR VGA VIEWER.  NUMBER: ";
const std::string kManualHint = " Use arrow keys to change color number.";
const std::string kRandomHint = "  Use the <ESC> for the main menu.";
const std::string kScanHint = "  Use the <ESC> key for the main menu.";

// What a poll sees: the number of row 1, the hint of row 2, the entry of the rectangle.
struct Shown {
    int number;
    std::string hint;
    int rectangle;
};

class ColourViewerTest : public ::testing::Test {
  protected:
    ColourViewerTest() {
        // The hook records the screen before the polled key takes effect, so entry i shows the
        // result of the keys before it. Polls outside graphics mode or without the title in row 1
        // are skipped.
        h.front.onPoll = [this](int) {
            if (!h.platform.GraphicsView().Active()) return;
            std::string row1 = h.Row(1, 1, 40);
            // rfind with position 0 is a test for a prefix.
            if (row1.rfind(kTitle, 0) != 0) return;
            std::string row2 = h.Row(2, 1, 40);
            // Manual mode rests between empty polls: only a poll with a key counts there.
            bool keyWaiting = !h.platform.Keys().Buffer().Empty();
            if (!keyWaiting && row2.rfind(kManualHint, 0) == 0) return;
            // The title is 33 characters long, so the number is read from columns 34 to 37;
            // std::stoi skips leading blanks.
            shown.push_back({std::stoi(row1.substr(kTitle.size(), 4)),
                             row2.substr(0, row2.find_last_not_of(' ') + 1),
                             h.platform.GraphicsView().PixelAt(160, 100)});
        };
    }
    void Run() {
        RunColourViewer(h.platform);
        EXPECT_EQ(h.platform.GraphicsView().Mode(), GraphicsMode::kNone);
        EXPECT_EQ(h.Screen().Columns(), 80);
    }
    DemoHarness h;
    std::vector<Shown> shown;  // per poll (in manual mode, per key)
};

TEST_F(ColourViewerTest, ArrowsStepTheNumberAndClampAt1And247) {
    for (int i = 0; i < 120; ++i) h.Keys({DemoHarness::Ext(scan::Down)});
    for (int i = 0; i < 260; ++i) h.Keys({DemoHarness::Ext(scan::Up)});
    h.Keys({"x", "\x1b"});
    Run();
    // 120 Down, 260 Up, "x" and ESC make 382 keys. The number falls from 100 to 1 after 99 keys,
    // and 246 Ups after the 120 Downs bring it to 247.
    ASSERT_EQ(shown.size(), 382u);  // the screen before each of the 382 keys
    EXPECT_EQ(shown[0].number, 100);
    EXPECT_EQ(shown[99].number, 1);
    EXPECT_EQ(shown[120].number, 1) << "Down at 1 keeps 1";
    EXPECT_EQ(shown[120 + 246].number, 247);
    EXPECT_EQ(shown[380].number, 247) << "Up at 247 keeps 247";
    EXPECT_EQ(shown[381].number, 247) << "another key redraws the same colour";
    for (const Shown& s : shown) {
        EXPECT_EQ(s.rectangle, s.number);
        EXPECT_EQ(s.hint, kManualHint);
    }
}

TEST_F(ColourViewerTest, EscapeInRandomModeReturnsToManualModeWithTheNumberShown) {
    h.Keys({"r"});
    h.front.KeyAt(2.0, "\x1b");
    h.front.KeyAt(3.0, "\x1b");
    Run();
    ASSERT_GE(shown.size(), 4u);
    // The first entry is the manual screen that received "r" and the last the one that received
    // the second ESC; those between belong to random mode.
    std::vector<Shown> random(shown.begin() + 1, shown.end() - 1);
    for (const Shown& s : random) {
        // Only the start is compared: this hint has 34 characters and the manual one 39, so the
        // end of the older text can remain behind it.
        EXPECT_EQ(s.hint.substr(0, kRandomHint.size()), kRandomHint);
        EXPECT_TRUE(s.number >= 1 && s.number <= 246);
    }
    // A tone of 8 ticks after each random colour paces the next: about 2.3 a second.
    ASSERT_GE(h.front.tones.size(), 4u);
    for (std::size_t i = 0; i < h.front.tones.size(); ++i) {
        EXPECT_EQ(h.front.tones[i].frequency, 25000);
        if (i > 0) {
            EXPECT_NEAR(h.front.tones[i].start - h.front.tones[i - 1].start, 8 / 18.2, 0.01);
        }
    }
    // The poll that reads the ESC sees one more colour, which is not followed by a tone.
    EXPECT_EQ(random.size(), h.front.tones.size() + 1) << "no tone after the ESC";
    EXPECT_EQ(shown.back().hint, kManualHint);
    EXPECT_EQ(shown.back().number, random.back().number);
}

TEST_F(ColourViewerTest, UninterruptedScanShows1To246ThenEntry100) {
    h.Keys({"a"});
    h.front.KeyAt(200.0, "\x1b");
    Run();
    // One manual screen for "a", 246 scan colours and one manual screen for the ESC make 248. The
    // ESC at 200 seconds is meant to arrive after the scan has ended.
    ASSERT_EQ(shown.size(), 248u);
    for (int c = 1; c <= 246; ++c) {
        EXPECT_EQ(shown[c].number, c);
        // The hint is written over the one before; a longer one leaves its tail.
        EXPECT_EQ(shown[c].hint.substr(0, kScanHint.size()), kScanHint);
    }
    EXPECT_EQ(h.front.tones.size(), 246u);
    EXPECT_EQ(shown.back().number, 100);
    EXPECT_EQ(shown.back().rectangle, 100);
    EXPECT_EQ(shown.back().hint, kManualHint);
}

TEST_F(ColourViewerTest, EscapeInTheScanStopsOnTheEntryShown) {
    h.Keys({"A"});
    h.front.KeyAt(2.0, "\x1b");
    h.front.KeyAt(3.0, "\x1b");
    Run();
    // Entry 0 is the manual screen and the last entry the manual screen after the scan, so the
    // scan fills 1 to size - 2 and its final number equals that index.
    int last = shown[shown.size() - 2].number;
    EXPECT_EQ(last, static_cast<int>(shown.size()) - 2) << "scan from 1";
    EXPECT_EQ(shown.back().number, last);
    EXPECT_EQ(shown.back().hint, kManualHint);
}

}  // namespace
}  // namespace corvane::demos_menus
