#include "corvane/platform/web/web_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "corvane/platform/key_input.h"
#include "corvane/platform/music_player.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/web/dom_key_map.h"
#include "corvane/platform/web/tests/fake_page.h"

namespace corvane::platform::web {
namespace {

class WebFrontEndTest : public ::testing::Test {
  protected:
    WebFrontEndTest() { ResetPage(); }

    // Polls as a program's loop does, `times` times.
    void Poll(int times) {
        for (int i = 0; i < times; ++i) frontEnd_.PumpKeys(platform_.Keys().Buffer());
    }

    WebFrontEnd frontEnd_;
    Platform platform_{frontEnd_};
};

// A program that polls while nothing happens leaves the browser the time between its polls:
// every poll waits, longer and longer, up to a tenth of a second (a wait of 0 would spin).
TEST_F(WebFrontEndTest, AnIdlePollingLoopSleepsLongerAndLonger) {
    Poll(3);  // the first picture is shown
    Page().waits.clear();
    Poll(60);
    ASSERT_EQ(Page().waits.size(), 60u);
    for (size_t i = 0; i < Page().waits.size(); ++i) {
        EXPECT_GE(Page().waits[i], 1) << "poll " << i;
        if (i > 0) {
            EXPECT_GE(Page().waits[i], Page().waits[i - 1]) << "poll " << i;
        }
    }
    EXPECT_EQ(Page().waits.back(), 100);
}

// A program that keeps drawing and polling still gives the browser its turn, so that the
// page takes keys and paints the canvas.
TEST_F(WebFrontEndTest, ABusyProgramGivesTheBrowserItsTurn) {
    Poll(3);
    Page().waits.clear();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < end) {
        platform_.Text().Print("x", false);
        Poll(1);
    }
    EXPECT_GE(Page().waits.size(), 1u);
}

TEST_F(WebFrontEndTest, PageKeysArriveAsPcKeys) {
    Page().keys = {{"KeyD", 0}, {"ArrowDown", 0}, {"KeyQ", kShiftBit}, {"ShiftLeft", 0}};
    Poll(1);
    KeyBuffer& keys = platform_.Keys().Buffer();
    EXPECT_EQ(keys.Pop(), "d");
    EXPECT_EQ(keys.Pop(), std::string("\0P", 2));
    EXPECT_EQ(keys.Pop(), "Q");
    EXPECT_TRUE(keys.Empty());
}

// The picture goes to the page when it changed or the page changed its size, and only then.
TEST_F(WebFrontEndTest, ThePictureIsShownAgainOnlyWhenSomethingChanged) {
    frontEnd_.Present();
    ASSERT_EQ(Page().shown.size(), 1u);
    EXPECT_EQ(Page().shown[0].width, 720);
    EXPECT_EQ(Page().shown[0].height, 400);
    frontEnd_.Present();
    Poll(5);
    EXPECT_EQ(Page().shown.size(), 1u);

    Page().room = PageRoom{1000, 700};
    Page().resized = true;
    Poll(1);
    frontEnd_.Present();
    ASSERT_EQ(Page().shown.size(), 2u);
    PixelRect place = FitPicture(720, 1000, 700);
    EXPECT_EQ(Page().shown[1].place.w, place.w);
    EXPECT_EQ(Page().shown[1].place.h, place.h);
    EXPECT_EQ(Page().shown[1].place.x, place.x);
    EXPECT_EQ(Page().shown[1].factor, 2);

    platform_.Text().Print("changed", false);
    frontEnd_.Present();
    EXPECT_EQ(Page().shown.size(), 3u);
}

// The page's address may ask for whole factors, as CORVANE_SCALE=whole does in the window.
TEST(WebFrontEndScale, WholeFactorsWhenThePageAsks) {
    for (const char* name : {"", "whole", "fit", "nonsense"}) {
        ResetPage();
        Page().scaleName = name;
        Page().room = PageRoom{1200, 900};
        WebFrontEnd frontEnd;
        Platform platform(frontEnd);
        frontEnd.Present();
        ASSERT_EQ(Page().shown.size(), 1u) << name;
        bool whole = std::string(name) == "whole";
        PixelRect place =
            FitPicture(720, 1200, 900, whole ? ScaleRule::kWholeFactors : ScaleRule::kFit);
        EXPECT_EQ(Page().shown[0].place.w, place.w) << name;
        EXPECT_EQ(Page().shown[0].place.h, place.h) << name;
        EXPECT_EQ(Page().shown[0].place.w, whole ? 720 : 1200) << name;
    }
}

// Tones follow each other on the page as on the program's time line: one queued while
// another still sounds starts right behind it, one after a silence at its own time.
TEST_F(WebFrontEndTest, TonesArePlacedOnTheProgramsTimeLine) {
    double now = frontEnd_.Seconds();
    frontEnd_.ToneQueued(Tone{now + 0.5, 440.0f, 0.25});
    frontEnd_.ToneQueued(Tone{now + 0.5, 660.0f, 0.25});
    frontEnd_.ToneQueued(Tone{now + 3.0, 880.0f, 0.125});
    ASSERT_EQ(Page().tones.size(), 3u);
    const double slack = 0.01;  // the real clock moves on between the calls
    EXPECT_NEAR(Page().tones[0].delay, 0.5, slack);
    EXPECT_NEAR(Page().tones[1].delay, 0.75, slack);
    EXPECT_NEAR(Page().tones[2].delay, 3.0, slack);
    EXPECT_EQ(Page().tones[1].frequency, 660.0);
    EXPECT_EQ(Page().tones[2].duration, 0.125);
}

// When a program ends, the tone sounding plays to its end and those behind it are dropped:
// the next program's tones start at their own time, not behind the dropped ones.
TEST_F(WebFrontEndTest, DroppedTonesLeaveTheOneSoundingAndFreeTheTimeLine) {
    double now = frontEnd_.Seconds();
    frontEnd_.ToneQueued(Tone{now, 440.0f, 0.4});
    frontEnd_.ToneQueued(Tone{now + 0.4, 660.0f, 2.0});
    frontEnd_.DropQueuedTones();
    ASSERT_EQ(Page().drops.size(), 1u);
    const double slack = 0.01;
    EXPECT_NEAR(Page().drops[0], 0.4, slack);
    frontEnd_.ToneQueued(Tone{now + 0.5, 880.0f, 0.25});
    ASSERT_EQ(Page().tones.size(), 3u);
    EXPECT_NEAR(Page().tones[2].delay, 0.5, slack);
}

TEST_F(WebFrontEndTest, DroppedTonesThatHaveNotBegunLeaveSilenceAtOnce) {
    frontEnd_.ToneQueued(Tone{frontEnd_.Seconds() + 1.0, 440.0f, 0.5});
    frontEnd_.DropQueuedTones();
    ASSERT_EQ(Page().drops.size(), 1u);
    EXPECT_NEAR(Page().drops[0], 0.0, 0.01);
    frontEnd_.DropQueuedTones();  // nothing left to drop
    EXPECT_EQ(Page().drops.size(), 1u);
}

TEST_F(WebFrontEndTest, TheEndIsToldToThePage) {
    EXPECT_EQ(frontEnd_.Finish(3), 3);
    EXPECT_EQ(Page().endedWith, 3);
}

}  // namespace
}  // namespace corvane::platform::web
