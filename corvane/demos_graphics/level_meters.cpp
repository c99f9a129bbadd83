/*
 * Redraws four bar meters in an endless cycle, using random numbers as levels. A cycle first draws
 * its five random values and sounds the tone, then paints the meters from top to bottom and polls
 * for ESC after each. Nothing is cleared between cycles: new text covers the old, and some lines
 * run over into the next row, so the painting order within a meter matters.
 */
#include "corvane/demos_graphics/level_meters.h"

#include <string>

#include "corvane/demos_graphics/key_polling.h"
#include "corvane/demos_graphics/text_line.h"
#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/numeric.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/randomizer.h"
#include "corvane/platform/system_clock.h"
#include "corvane/platform/text_screen.h"

namespace corvane::demos_graphics {

using namespace corvane::platform::cp437;

using corvane::platform::FloorInt;
using corvane::platform::RoundHalfEven;

namespace {

// The titles run past column 80 onto the next row, which the scale then covers.
constexpr const char* kTitles[4] = {
    "        R  I  G  H  T      R  E  C  O  R  D  I  N  G     L  E  V  E  L               ",
    "        L  E  F  T         R  E  C  O  R  D  I  N  G     L  E  V  E  L               ",
    "        T  O  T  A  L      R  E  C  O  R  D  I  N  G     L  E  V  E  L              ",
    "        B  L  A  N  K      R  E  C  O  R  D  I  N  G     L  E  V  E  L              ",
};
constexpr const char* kScale =
    "0     10      20      30      40      50      60      70      80     90     100  ";
constexpr char kBarCharacter = kRightHalfBlock;
constexpr int kEmptyBarLength = 78;
constexpr int kBusyWaitCounts = 2000;  // after the tick line of the first meter
constexpr float kToneTicks = 1.0f;
constexpr int kTitleColour = 2;
constexpr int kScaleColour = 6;
constexpr int kEmptyBarColour = 4;
constexpr int kLevelBarColour = 3;
constexpr int kPaper = 7;

// A meter fills four rows (title, scale, ticks, bar) and the fifth stays free as a gap; meter 4
// ends with its bar in row 22.
int FirstRow(int meter) {
    return 5 * meter - 1;  // 4, 9, 14, 19
}

// The first two meters carry one trailing blank more on the scale and the tick line.
int TrailingBlanks(int meter) {
    return meter <= 2 ? 1 : 0;
}

// The crosses stand under the last digits of the scale: 10 ends in column 8, 80 in column 64 and
// 90 in column 71, hence the shorter last step. At 81 or 82 characters the line spills into the
// bar row, which DrawMeterBar paints over.
std::string TickLine(int meter) {
    TextLine line(78 + 3 + TrailingBlanks(meter));
    line.Put(1, kTeeRight).Fill(2, 77, kLineHorizontal).Put(78, kTeeLeft);
    for (int column : {8, 16, 24, 32, 40, 48, 56, 64, 71}) line.Put(column, kCross);
    return line.Str();
}

}  // namespace

MeterCycle DrawMeterCycle(Randomizer& random) {
    MeterCycle cycle{};
    for (float& level : cycle.meterLevel)
        level = static_cast<float>(FloorInt(random.Draw() * 77 + 1));
    // A draw of 0.5 gives 2019 + 39 = 2058 Hz; the levels above turn the same draw into 38.5 + 1,
    // floored to 39.
    cycle.toneFrequency = static_cast<float>(FloorInt(random.Draw() * 4038 + 39));
    return cycle;
}

void DrawMeterFrame(TextScreen& screen, int meter) {
    int row = FirstRow(meter);
    screen.Color(kTitleColour);
    screen.PrintAt(row, 1, kTitles[meter - 1], true);
    screen.Color(kScaleColour);
    screen.PrintAt(row + 1, 1, std::string(kScale) + std::string(TrailingBlanks(meter), ' '), true);
    screen.PrintAt(row + 2, 1, TickLine(meter), true);
}

void DrawMeterBar(TextScreen& screen, int meter, float level) {
    int row = FirstRow(meter);
    screen.Color(kEmptyBarColour);
    // The full-length bar wipes the previous level. If 60 is followed by 20, cells 21-78 return to
    // the empty colour; as levels stop at 77, the last cell keeps it.
    screen.PrintAt(row + 3, 1, Repeat(kBarCharacter, kEmptyBarLength), true);
    screen.Color(kLevelBarColour);
    screen.PrintAt(row + 3, 1, Repeat(kBarCharacter, RoundHalfEven(level)), true);
}

void RunLevelMeters(Platform& platform) {
    TextScreen& screen = platform.Text();
    screen.SetMode(80);
    // Equal foreground and background make the cleared screen a plain area of colour 7; the
    // drawing calls later change the foreground alone.
    screen.Color(kPaper, kPaper);
    screen.Cls();
    for (;;) {
        MeterCycle cycle = DrawMeterCycle(platform.Random());
        platform.Music().Sound(cycle.toneFrequency, kToneTicks);
        for (int meter = 1; meter <= 4; ++meter) {
            DrawMeterFrame(screen, meter);
            // The only pacing besides the tone: a counting loop, as a real delay.
            if (meter == 1) platform.Clock().CountingDelay(kBusyWaitCounts);
            DrawMeterBar(screen, meter, cycle.meterLevel[static_cast<std::size_t>(meter - 1)]);
            if (IsEscape(platform.Keys().Poll())) return;
        }
    }
}

}  // namespace corvane::demos_graphics
