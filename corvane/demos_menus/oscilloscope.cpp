/*
 * Draws sine traces over a text graticule, first in an attract loop and then in a settings screen
 * with three panel pages. RunAttract hands its last cycle count to InitialScopeSettings, and
 * SettingsPass then repeats until ESC. A pass prints the graticule, takes one key, updates
 * ScopeSettings, prints the panel and draws a trace from the result. One pick counter in
 * ScopeSettings serves whichever row is selected, and its value is turned into colours, cycles or
 * step size by the Apply functions. Both phases step the same AnimationPace once per trace
 * segment.
 */
#include "corvane/demos_menus/oscilloscope.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "corvane/platform/animation_pace.h"
#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/number_format.h"
#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {

using namespace corvane::platform::cp437;

using corvane::platform::AnimationPace;
using corvane::platform::FloorInt;
using corvane::platform::FormatNumber;
using corvane::platform::GraphicsMode;
using corvane::platform::TextScreen;
namespace key = corvane::platform::key;
namespace scan = corvane::platform::scan;
using corvane::platform::ExtendedKey;

namespace {

constexpr float kTwoPi = 6.2831854f;
// The graticule fills columns 1-53, so the panel starts after a gap of two. The heading texts take
// rows 2-5, so panel index 0 lands on row 6 and index 16 on row 22.
constexpr int kPanelColumn = 56;
constexpr int kFirstPanelRow = 6;

// The views refer to string literals, so they stay valid for the whole run. An empty list of
// values marks a fixed line that the arrow keys can't change.
struct PageOneRow {
    std::string_view label;
    std::string_view initial;
    std::vector<std::string_view> values;
};

// The position of a row is its meaning: the Apply functions and SettingsPass test for rows 3, 9,
// 14 and 17 by number. Inserting or moving a row requires changing those numbers too.
const std::vector<PageOneRow>& PageOne() {
    static const std::vector<PageOneRow> rows = {
        {"Source   Mode :", "Internal ", {"Internal ", "External ", "Memory   "}},
        {"Trace    Mode :", "Single   ", {"Single   ", "Dual     ", "Triple   ", "Quad     "}},
        {"Internal Mode :", "Random   ", {"Random   ", "Clocked  ", "Calibrate"}},
        {"Vertical Grid :",
         "100      ",
         {"001      ", "010      ", "100      ", "200      ", "400      ", "800      ",
          "1000     "}},
        {"Horizont Grid :",
         "100      ",
         {"001      ", "010      ", "100      ", "200      ", "400      ", "800      ",
          "1000     "}},
        {"Volts \\ Div   :",
         "010      ",
         {".001     ", ".010     ", ".100     ", "001      ", "010      ", "100      ", "200      ",
          "400      ", "800      ", "1600    ", "3200    ", "6400    ", "12800   "}},
        {"Freq. \\ Div   :",
         "100 Khz  ",
         {"1   Hz   ", "10  hz   ", "100 hz   ", "1   Khz  ", "10  Khz  ", "100 Khz  ", "1   Mhz  ",
          "10  Mhz  "}},
        {"Wave    Form  :", "Sine     ", {"Sine     ", "Square   ", "Sawtooth ", "Random   "}},
        {"Trace   Color :",
         "Brt Blue ",
         {"Brt Blue ", "Blue     ", "Green    ", "Yellow   ", "Orange   ", "Violet   ",
          "Red      "}},
        {"Channel Color :", "Channel A", {"Channel A", "Channel B", "Channel C", "Channel D"}},
        {"CPU     Speed :",
         "486      ",
         {"8088     ", "286      ", "386      ", "486      ", "DX4      ", "Pentium  "}},
        {"Clock   Speed :",
         "50 Mhz   ",
         {"20 Mhz   ", "25 Mhz   ", "30 Mhz   ", "33 Mhz   ", "40 Mhz   ", "50 Mhz   ", "60 Mhz   ",
          "66 Mhz   "}},
        {"Input   Port  :", "Serial   ", {"Serial   ", "Parallel ", "Joystick "}},
        {"Grid    Color :",
         "Blue      ",
         {"Blue     ", "Red      ", "Yellow   ", "Brt Blue ", "Orange   ", "Green    "}},
        {"Grid    Color :Blue     ", "", {}},
        {"Memory  Mode  :Serial   ", "", {}},
        {"Trace   Res.  :", "Normal  ", {"Normal   ", "Very Low ", "Low      ", "High     "}},
    };
    return rows;
}

// Parallel to the values of row 9: pick 3, Green, gives colour 2. Reordering one list requires
// reordering the other.
constexpr int kTraceColours[] = {11, 1, 2, 14, 12, 5, 4};
// Parallel to the values of row 14: pick 2, Red, gives colour 4.
constexpr int kGridColours[] = {1, 4, 14, 11, 12, 2};
// Parallel to the values of row 17. A smaller step means more segments for the same sweep of 2 pi:
// 0.5 gives 13, 0.01 about 629 and 0.001 about 6284, so a finer trace also takes longer.
constexpr float kTraceSteps[] = {0.01f, 0.5f, 0.1f, 0.001f};

const std::string kEscape(1, key::Escape);
const std::string kTab(1, key::Tab);

// Graticule line of `row` (1-23): 53 box characters, a junction or bar every four.
std::string GraticuleLine(int row) {
    // These defaults serve the even rows, which have vertical bars with blanks between them. Odd
    // rows between the borders become full horizontal grid lines.
    char left = kLineVertical, run = ' ', junction = kLineVertical, right = kLineVertical;
    if (row == 1) {
        left = kCornerTopLeft, run = kLineHorizontal, junction = kTeeDown, right = kCornerTopRight;
    }
    if (row == 23) {
        left = kCornerBottomLeft, run = kLineHorizontal, junction = kTeeUp;
        right = kCornerBottomRight;
    }
    if (row != 1 && row != 23 && row % 2 == 1) {
        left = kTeeRight, run = kLineHorizontal, junction = kCross, right = kTeeLeft;
    }
    std::string line(1, left);
    // Thirteen groups of three run characters and one closing character follow the left edge,
    // which makes 1 + 13 * 4 = 53; the last group closes with the right edge instead of a
    // junction.
    for (int i = 0; i < 13; ++i) line += std::string(3, run) + (i < 12 ? junction : right);
    return line;
}

// Nineteen texts for rows 2-20, indexed by row - 2, so the count and the row test in
// PrintAttractScreen must change together.
const char* const kAttractTexts[] = {
    "   Professional  Digital  ", "  O S C I L L O S C O P E ", "     Version:     1.1     ",
    "  ************************", "  Source Mode   : Internal", "  Sample Mode   : Random  ",
    "  Memory Mode   : OFF     ", "  Vertical Grid : 1000/MM ", "  Horizont Grid : 1000/MM ",
    "  Volts Scale   : 10 Volts", "  Frequency Khzt: 500     ", "  Trace Mode    : Quad    ",
    "  Trace Color   : Normal  ", "  Freq. Limit   : 35 Mhz  ", "  Main CPU      : 486DX   ",
    "  Clock Speed   : 33 Mhz  ", "  Input Port    : Serial  ", "  Input Signal  : AC-RMS  ",
    "  Grid Color    : Blue"};

// Four texts for rows 2-5; the panel lines take over from row 6.
const char* const kSettingsTexts[] = {"   Professional  Digital  ", "  O S C I L L O S C O P E ",
                                      "     Version:     1.0     ", "  ************************"};

void PrintAttractScreen(TextScreen& text, int cycleCount) {
    text.Color(1);
    text.Locate(1, 1);
    for (int row = 1; row <= 23; ++row) {
        std::string line = GraticuleLine(row);
        if (row >= 2 && row <= 20) line += kAttractTexts[row - 2];
        if (row == 21) line += "  Cycles Mem.A  :" + FormatNumber(static_cast<float>(cycleCount));
        if (row == 22) line += "   PRESS ANY KEY TO START";
        text.Print(line, true);
    }
}

void PrintSettingsGraticule(TextScreen& text, int gridColour) {
    text.Color(gridColour);
    text.Locate(1, 1);
    for (int row = 1; row <= 23; ++row) {
        std::string line = GraticuleLine(row);
        if (row >= 2 && row <= 5) line += kSettingsTexts[row - 2];
        text.Print(line, true);
    }
}

void PrintPanelLine(TextScreen& text, int index, int colour, const std::string& line) {
    text.Locate(kFirstPanelRow + index, kPanelColumn);
    text.Color(colour);
    text.Print(line, true);
}

// Fills up to nine characters and leaves longer values uncut. With a 15-character label a panel
// line is then 24 characters wide.
std::string Padded(std::string value) {
    if (value.size() < 9) value.resize(9, ' ');
    return value;
}

// Builds 11 + 2 + 2 + 2 = 17 lines. DrawPage indexes the result up to kScopeRows, so the number of
// lines must not fall below it. Time, date and memory are read anew on each call.
std::vector<std::string> PageTwoLines(Platform& platform) {
    const std::string zeros = Padded("00000");
    std::vector<std::string> lines;
    for (const char* label :
         {"Trace 1 Cycles:", "Trace 2 Cycles:", "Trace 3 Cycles:", "Trace 4 Cycles:",
          "Mem A Value   :", "Mem B Value   :", "Mem C Valve   :", "Mem D Value   :",
          "Volts Per Div.:", "Cycles Per Div:", "CPU Clock Freq:"}) {
        lines.push_back(label + zeros);
    }
    lines.push_back("System Time   :" + platform.Clock().Time());
    lines.push_back("System Date :" + platform.Clock().Date());
    lines.push_back("Max. CPU Freq.:" + zeros);
    lines.push_back("Scope Freq Max:" + zeros);
    platform::MemoryFigures memory = platform.FreeMemory();
    lines.push_back("Stack   Ram  :" + FormatNumber(static_cast<float>(memory.textSpace)));
    lines.push_back("Primary Ram  :" + FormatNumber(static_cast<float>(memory.largestBlock)));
    return lines;
}

// Page 1 takes its colours from the settings, where HighlightScopeRow marks the selected row; the
// other pages use one fixed colour. Any page number besides 1 and 2 gives the third page.
void DrawPage(Platform& platform, const ScopeSettings& settings, int page) {
    TextScreen& text = platform.Text();
    if (page == 1) {
        for (int i = 0; i < kScopeRows; ++i) {
            PrintPanelLine(text, i, settings.rowColours[i], ScopePageOneLine(settings, i + 1));
        }
    } else if (page == 2) {
        std::vector<std::string> lines = PageTwoLines(platform);
        for (int i = 0; i < kScopeRows; ++i) PrintPanelLine(text, i, 14, lines[i]);
    } else {
        int i = 0;
        for (const char* line :
             {"SAVE CHANGES  :Hit Enter", "Hardware Req. :Hit Enter", "How to make HW:Hit Enter",
              "Introdusction :Hit Enter", "Support BBS   :Hit Enter"}) {
            PrintPanelLine(text, i++, 1, line);
        }
    }
}

// The attract screen: returns the cycle count of the last trace when a key other than ESC
// was seen; ESC ends the program.
int RunAttract(Platform& platform, AnimationPace& pace) {
    int cycleCount = 0;
    for (;;) {
        // Shows the count of the last trace of the previous round, or 0 before the first trace.
        PrintAttractScreen(platform.Text(), cycleCount);
        std::string k = platform.Keys().Poll();
        if (k == kEscape) platform.EndProgram(0);
        platform.Text().Color(1);
        cycleCount = FloorInt(platform.Random().Draw() * 10 + 1);
        bool left = false;
        DrawScopeTrace(platform.Graphics(), cycleCount, 0.01f, 1, [&] {
            pace.Step();
            // The key was polled before this trace, so a key stops it after its first segment, and
            // the count just drawn is the one returned.
            left = !k.empty();
            return left;
        });
        if (left) return cycleCount;
        // These three traces run to their end without looking at the keyboard; the next poll comes
        // after the screen is printed again.
        for (int colour : {14, 4, 2}) {
            cycleCount = FloorInt(platform.Random().Draw() * 10 + 1);
            DrawScopeTrace(platform.Graphics(), cycleCount, 0.01f, colour, [&] {
                pace.Step();
                return false;
            });
        }
    }
}

// One pass of the settings screen; false after ESC.
bool SettingsPass(Platform& platform, ScopeSettings& settings, AnimationPace& pace) {
    // Runs before the graticule is printed, so a grid colour picked in one pass shows from the
    // next pass on.
    if (settings.rowNumber == 14) ApplyGridColour(settings);
    PrintSettingsGraticule(platform.Text(), settings.gridColour);
    std::string k = platform.Keys().Poll();
    if (k == kEscape) return false;
    // The row may step one past either end here; HighlightScopeRow brings it back when page 1 is
    // drawn.
    if (k == ExtendedKey(scan::Up)) --settings.rowNumber;
    if (k == ExtendedKey(scan::Down)) ++settings.rowNumber;
    if (k == ExtendedKey(scan::Left) || k == ExtendedKey(scan::Right)) {
        // The page shown is 1, where the changed value appears, but pageNumber keeps its value.
        StepPickCounter(settings, k == ExtendedKey(scan::Left) ? -1 : 1);
        DrawPage(platform, settings, 1);
    } else if (k == kTab) {
        // Cycles 1, 2, 3 and back to 1: 3 % 3 + 1 = 1.
        settings.pageNumber = settings.pageNumber % 3 + 1;
        DrawPage(platform, settings, settings.pageNumber);
    } else {
        // Also reached when no key was pressed, so the panel is printed again on such a pass and
        // the time on page 2 stays current.
        if (settings.pageNumber == 1) HighlightScopeRow(settings);
        DrawPage(platform, settings, settings.pageNumber);
    }
    // Comes after the key handling so that a new pick already affects the trace of this pass.
    ApplyTraceSettings(settings, platform.Random());
    DrawScopeTrace(platform.Graphics(), settings.cycleCount, settings.traceStep,
                   settings.traceColour, [&] {
                       pace.Step();
                       return false;
                   });
    return true;
}

}  // namespace

ScopeSettings InitialScopeSettings(int cycleCount) {
    ScopeSettings settings;
    settings.cycleCount = cycleCount;
    for (int i = 0; i < kScopeRows; ++i) settings.valueTexts[i] = PageOne()[i].initial;
    // Sets the row colours, which page 1 reads, before the first pass.
    HighlightScopeRow(settings);
    return settings;
}

std::string ScopePageOneLine(const ScopeSettings& settings, int row) {
    return std::string(PageOne()[row - 1].label) + settings.valueTexts[row - 1];
}

// Moves the counter and stores the matching value text for the selected row. With four values,
// Right from 4 makes 5 and wraps to 1, and Left from 1 makes 0 and wraps to 4. The counter carries
// over between rows, so it can start above the count: 13 from row 6 becomes 12 or 14 in row 1, and
// both wrap to 1.
void StepPickCounter(ScopeSettings& settings, int delta) {
    settings.pickCounter += delta;
    int row = settings.rowNumber;
    // The row can be out of range here, since wrapping it is left to HighlightScopeRow; the check
    // keeps the table index valid.
    if (row < 1 || row > kScopeRows) return;
    const auto& values = PageOne()[row - 1].values;
    int count = static_cast<int>(values.size());
    // Rows 15 and 16 have no values; going on would read the first element of an empty vector.
    if (count == 0) return;
    if (settings.pickCounter < 1) settings.pickCounter = count;
    if (settings.pickCounter > count) settings.pickCounter = 1;
    settings.valueTexts[row - 1] = values[settings.pickCounter - 1];
}

// Wraps the row first and then colours it, because a row outside the range would match no index
// and leave nothing highlighted.
void HighlightScopeRow(ScopeSettings& settings) {
    if (settings.rowNumber > kScopeRows) settings.rowNumber = 1;
    if (settings.rowNumber < 1) settings.rowNumber = kScopeRows;
    for (int i = 0; i < kScopeRows; ++i) {
        settings.rowColours[i] = (i + 1 == settings.rowNumber) ? 4 : 1;
    }
}

// Turns the pick into trace values for the selected row alone; other rows leave the trace as it
// is. The range tests keep a counter carried over from a longer row from indexing past the tables.
void ApplyTraceSettings(ScopeSettings& settings, Randomizer& random) {
    int pick = settings.pickCounter;
    if (settings.rowNumber == 3) {
        // Drawn anew on each pass while row 3 has pick 1. A draw of 0.05 gives 0 cycles, which
        // makes a flat line because sin(0) is 0.
        if (pick == 1) settings.cycleCount = FloorInt(random.Draw() * 10);
        if (pick == 2) settings.cycleCount = 50;
        if (pick == 3) settings.cycleCount = 1;
    }
    if (settings.rowNumber == 9 && pick >= 1 && pick <= 7) {
        settings.traceColour = kTraceColours[pick - 1];
    }
    if (settings.rowNumber == 17 && pick >= 1 && pick <= 4) {
        settings.traceStep = kTraceSteps[pick - 1];
    }
}

void ApplyGridColour(ScopeSettings& settings) {
    int pick = settings.pickCounter;
    if (pick >= 1 && pick <= 6) settings.gridColour = kGridColours[pick - 1];
}

// Plots sin(cycleCount * t) for t from 0 to 2 pi, so the sweep shows cycleCount full waves, and
// returns the number of segments drawn. The callback runs after each segment, and true from it
// ends the trace early. The step must be positive or t never reaches the end.
int DrawScopeTrace(GraphicsScreen& graphics, int cycleCount, float step, int colour,
                   const std::function<bool()>& afterSegment) {
    graphics.SetDrawingColour(colour);
    graphics.SetViewport(4, 8, 418, 315, std::nullopt, 1);
    // The window maps one sweep onto the viewport; 1.1 leaves a margin above and below the peaks
    // at 1 and -1.
    graphics.SetWindow(0, -1.1f, kTwoPi, 1.1f);
    // The zero line is drawn from right to left so that it ends at the origin, where the first
    // LineTo continues.
    graphics.Line(kTwoPi, 0, 0, 0);
    int segments = 0;
    for (float t = 0; t <= kTwoPi; t += step) {
        graphics.LineTo(t, std::sin(static_cast<float>(cycleCount) * t));
        // Counted before the callback is asked, so a trace stopped at once returns 1.
        ++segments;
        if (afterSegment()) break;
    }
    return segments;
}

void RunOscilloscope(Platform& platform) {
    platform.EnterGraphicsMode(GraphicsMode::k640x350x16);
    platform.Text().Color(1, 7);
    platform.Text().Cls();
    AnimationPace pace(platform.Front(), kTraceSegmentsPerSecond);
    int cycleCount = RunAttract(platform, pace);
    ScopeSettings settings = InitialScopeSettings(cycleCount);
    // The work, including the key poll, happens in the condition; the loop ends when a pass sees
    // ESC.
    while (SettingsPass(platform, settings, pace)) {
    }
    platform.Text().SetMode(80);
}

}  // namespace corvane::demos_menus
