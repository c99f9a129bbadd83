// The frame of the graphics demonstration: title pages, tune, asterisk ring and the keys.
#include "corvane/demos_graphics/graphics_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "corvane/platform/text_screen.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::TextAttribute;
using testing::kEsc;

std::string RowText(const Platform& platform, int row) {
    return testing::RowText(platform.TextView(), row, 1, 80);
}

class GraphicsDemoTest : public ::testing::Test {
  protected:
    testing::ScriptedFrontEnd front;
    Platform platform{front};
    GraphicsDemoState state;
};

// Every cell of rows 1-22 of both pages, from the title table: text and colour on 7.
TEST_F(GraphicsDemoTest, TitlePagesAreDrawnExactly) {
    const std::string blank(80, ' ');
    const std::string stars = std::string(7, ' ') + std::string(65, '*') + std::string(8, ' ');
    struct Row {
        int foreground;
        std::string text;
    };
    std::vector<Row> rows = {
        {6, blank},
        {6, blank},
        {6, "         S  V  G  A      G  R  A  P  H  I  C  S     D  E  M  O     V3.0         "},
        {6, blank},
        {5, ""},  // the maker's notice: checked for centring below
        {5, ""},
        {14, blank},
        {14, "            A: Random Boxes    B: 256 Rdm Boxs1    C: Random Lines              "},
        {14, "            D: Random Lines    E: Boxed Boxes      F: Random Circles            "},
        {14, "            G: Empty Boxes     H: Many Circles     I: Twisting Star             "},
        {14, "            J: Squared Boxes   K: Four Squares     L: 256 Color Demo            "},
        {14, "            M: Box Diamond     N: Random Star      O: 256 Color Grid            "},
        {14, "            P: 256 CL. Star    Q: 256 Diamond      R: 256 Circles               "},
        {14, "            S: 256 Rdm Boxe2   T: 256 Rdm Boxs3    U: 256 Rdm Lines             "},
        {14, ""},  // per page
        {20, "                       Thank you for supporting shareware                       "},
        {1, stars},
        {2, stars},
        {4, stars},
        {15, blank},
        {15, blank},
        {9, blank},
    };
    const std::string pageRow[2] = {
        "            V: ------------    W: ------------     X: MAIN MENU TWO             ",
        "            V: ------------    W: ------------     X: MAIN MENU ONE             "};
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        DrawTitlePage(platform, page);
        const auto& screen = platform.TextView();
        EXPECT_FALSE(screen.InGraphicsMode());
        EXPECT_EQ(screen.Columns(), 80);
        rows[14].text = pageRow[page - 1];
        for (int r = 1; r <= 22; ++r) {
            SCOPED_TRACE(r);
            const Row& row = rows[r - 1];
            std::string text = RowText(platform, r);
            if (row.text.empty()) {  // centred: the blanks on both sides differ by one at most
                std::size_t left = text.find_first_not_of(' ');
                std::size_t right = 79 - text.find_last_not_of(' ');
                ASSERT_NE(left, std::string::npos);
                EXPECT_LE(left > right ? left - right : right - left, 1u);
            } else {
                EXPECT_EQ(text, row.text);
            }
            for (int c = 1; c <= 80; ++c) {
                ASSERT_EQ(screen.Cell(r, c).attribute, TextAttribute(row.foreground, 7)) << c;
            }
        }
        EXPECT_EQ(RowText(platform, 23), blank);
        EXPECT_EQ(screen.Cell(23, 1).attribute, 0x07);
    }
    EXPECT_EQ(TextAttribute(20, 7), 0xF4);  // red, blinking, on white
}

// The tune: a 1/55 note each, C major up one octave and back, in the background; again
// with every title.
TEST_F(GraphicsDemoTest, EveryTitleStartsTheTune) {
    DrawTitlePage(platform, 1);
    ASSERT_EQ(front.tones.size(), 15u);
    EXPECT_EQ(front.now, 0);  // the program went on at once
    const int semitones[15] = {0, 2, 4, 5, 7, 9, 11, 12, 11, 9, 7, 5, 4, 2, 0};
    for (int i = 0; i < 15; ++i) {
        EXPECT_NEAR(front.tones[i].frequency / front.tones[0].frequency,
                    std::pow(2.0, semitones[i] / 12.0), 0.001)
            << i;
        EXPECT_NEAR(front.tones[i].start, i * 2.0 / 55, 1e-6);  // whole note 2 s at T120
    }
    EXPECT_NEAR(front.tones[0].frequency, 523.25, 0.1);
    DrawTitlePage(platform, 2);
    EXPECT_EQ(front.tones.size(), 30u);
}

struct RingPicture {
    std::set<int> top, bottom, right, left;  // columns of rows 1 and 22, rows of 80 and 1
};

RingPicture ReadRing(const Platform& platform) {
    RingPicture ring;
    const auto& screen = platform.TextView();
    for (int c = 1; c <= 80; ++c) {
        if (screen.Cell(1, c).character == '*') ring.top.insert(c);
        if (screen.Cell(22, c).character == '*') ring.bottom.insert(c);
    }
    for (int r = 2; r <= 21; ++r) {
        if (screen.Cell(r, 80).character == '*') ring.right.insert(r);
        if (screen.Cell(r, 1).character == '*') ring.left.insert(r);
    }
    return ring;
}

std::set<int> Shifted(const std::set<int>& positions, int by, int low, int high) {
    std::set<int> moved;
    for (int p : positions) {
        int q = p + by;
        if (q >= low && q <= high) moved.insert(q);
    }
    return moved;
}

// After each whole step (20 key reads) the asterisks stand five apart and have moved one
// place anticlockwise: left along row 1, up column 80, right along row 22, down column 1.
TEST_F(GraphicsDemoTest, TheRingTurnsAnticlockwise) {
    DrawTitlePage(platform, 1);
    std::vector<RingPicture> steps;
    front.onPoll = [&](int poll) {
        if (poll % 20 == 0) steps.push_back(ReadRing(platform));
    };
    front.KeyAtPoll(20 * 12 + 1, kEsc);
    EXPECT_EQ(RunRing(platform, state), kEsc);
    ASSERT_EQ(steps.size(), 12u);
    for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
        SCOPED_TRACE(k);
        const RingPicture& a = steps[k];
        const RingPicture& b = steps[k + 1];
        EXPECT_EQ(a.top.size(), 16u);
        for (int c : a.top) EXPECT_EQ((c - *a.top.begin()) % 5, 0);
        // Along each edge the pattern moves one place; new asterisks enter at the far end.
        EXPECT_EQ(Shifted(a.top, -1, 1, 80), Shifted(b.top, 0, 1, 79));
        EXPECT_EQ(Shifted(a.bottom, 1, 1, 80), Shifted(b.bottom, 0, 2, 80));
        EXPECT_EQ(Shifted(a.right, -1, 2, 21), Shifted(b.right, 0, 2, 20));
        EXPECT_EQ(Shifted(a.left, 1, 2, 21), Shifted(b.left, 0, 3, 21));
        EXPECT_EQ(a.right.size(), 4u);
    }
    // After step k (ringPhase p = (k - 1) mod 5 + 1) row 1 shows the 80 characters of the
    // star text from character p, row 22 those from 6 - p, and rows r of column 80 (and
    // 23 - r of column 1) an asterisk where (p + r) mod 5 is 1.
    for (std::size_t k = 1; k <= steps.size(); ++k) {
        SCOPED_TRACE(k);
        int p = static_cast<int>((k - 1) % 5) + 1;
        RingPicture expected;
        for (int c = 1; c <= 80; ++c) {
            if ((c - 1 + p - 1) % 5 == 0) expected.top.insert(c);
            if ((c - 1 + 6 - p - 1) % 5 == 0) expected.bottom.insert(c);
        }
        for (int r = 2; r <= 21; ++r) {
            if ((p + r) % 5 == 1) {
                expected.right.insert(r);
                expected.left.insert(23 - r);
            }
        }
        EXPECT_EQ(steps[k - 1].top, expected.top);
        EXPECT_EQ(steps[k - 1].bottom, expected.bottom);
        EXPECT_EQ(steps[k - 1].right, expected.right);
        EXPECT_EQ(steps[k - 1].left, expected.left);
    }
    const auto& screen = platform.TextView();
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(screen.Cell(1, c).attribute, 0x1E);
    for (int r = 2; r <= 21; ++r) EXPECT_EQ(screen.Cell(r, 80).attribute, 0x1E);
    // The key was read at ring row 2 of the 13th step: (ringPhase 3 + 2) mod 5.
    EXPECT_EQ(state.colourValue, 0);
}

// Lower-case letters work like capitals; V, W, digits and extended keys do nothing; X turns
// the page.
TEST_F(GraphicsDemoTest, RingKeys) {
    DrawTitlePage(platform, 1);
    const std::vector<std::string> ignored = {
        "v", "W", "7", "y", std::string("\0;", 2), std::string("\0H", 2)};
    for (const std::string& key : ignored) {
        front.KeyAtPoll(front.polls + 1, key);
    }
    front.KeyAtPoll(front.polls + 1, "a");
    int before = front.polls;
    EXPECT_EQ(RunRing(platform, state), "A");
    EXPECT_EQ(front.polls, before + 7);
    front.KeyAtPoll(front.polls + 3, "x");
    EXPECT_EQ(RunRing(platform, state), "X");
    front.KeyAtPoll(front.polls + 3, "u");
    EXPECT_EQ(RunRing(platform, state), "U");
}

// ESC inside an effect started from page 2 comes back to page 2; a letter typed during the
// effect is read by it and dropped; ESC on the title leaves in text mode, 14 on 1.
TEST_F(GraphicsDemoTest, EffectsReturnToTheirPage) {
    front.KeyAtPoll(5, "x");
    front.KeyAtPoll(10, "i");
    front.KeyAtPoll(12, "a");  // read by effect I and dropped
    front.KeyAtPoll(20, kEsc);
    std::vector<std::string> page2Rows;
    front.onPoll = [&](int poll) {
        if (poll == 30) page2Rows.push_back(RowText(platform, 15));
    };
    front.KeyAtPoll(40, kEsc);
    RunGraphicsDemo(platform);
    ASSERT_EQ(page2Rows.size(), 1u);
    EXPECT_EQ(page2Rows[0],
              "            V: ------------    W: ------------     X: MAIN MENU ONE             ");
    EXPECT_EQ(front.polls, 40);
    const auto& screen = platform.TextView();
    EXPECT_FALSE(screen.InGraphicsMode());
    EXPECT_EQ(screen.Columns(), 80);
    EXPECT_EQ(screen.Foreground(), 14);
    EXPECT_EQ(screen.Background(), 1);
    EXPECT_EQ(RowText(platform, 15).substr(1, 78), page2Rows[0].substr(1, 78));  // ring aside
    EXPECT_EQ(front.tones.size(), 45u);                                          // three titles
}

}  // namespace
}  // namespace corvane::demos_graphics
