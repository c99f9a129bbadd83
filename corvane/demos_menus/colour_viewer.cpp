#include "corvane/demos_menus/colour_viewer.h"

#include <cctype>
#include <string>
#include <string_view>

#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {

using corvane::platform::ClampInt;
using corvane::platform::ExtendedKey;
using corvane::platform::FloorInt;
using corvane::platform::GraphicsMode;
namespace key = corvane::platform::key;
namespace scan = corvane::platform::scan;

namespace {

constexpr std::string_view kManualHint = " Use arrow keys to change color number.";
constexpr std::string_view kRandomHint = "  Use the <ESC> for the main menu.";
constexpr std::string_view kScanHint = "  Use the <ESC> key for the main menu.";
constexpr float kPacingTone = 25000;  // above hearing: it only paces the random and scan modes
constexpr float kPacingTicks = 8;
constexpr double kManualRestSeconds = 0.01;  // between polls while nobody types

const std::string kEscape(1, key::Escape);

std::string UpperCase(std::string k) {
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

// The title with the number and the hint from row 1, then the rectangle in that entry. Rows
// are overwritten, never cleared, so a longer earlier hint may leave its tail.
void Display(Platform& platform, int colourNumber, std::string_view hint) {
    auto& text = platform.Text();
    text.PrintAt(1, 1, "  256 COLOR VGA VIEWER.  NUMBER: ");
    text.PrintNumber(static_cast<float>(colourNumber), false);
    text.Print(hint, true);
    platform.Graphics().FilledBox(1, 30, 319, 190, colourNumber);
}

// Shows colours until ESC; returns the number shown last.
int RunRandom(Platform& platform, int colourNumber) {
    for (;;) {
        colourNumber = FloorInt(platform.Random().Draw() * 246 + 1);
        Display(platform, colourNumber, kRandomHint);
        if (platform.Keys().Poll() == kEscape) return colourNumber;
        platform.Music().Sound(kPacingTone, kPacingTicks);
    }
}

// Shows entries 1-246 in turn; ESC stops at the entry shown, a full scan ends on 100.
int RunScan(Platform& platform) {
    for (int c = 1; c <= 246; ++c) {
        Display(platform, c, kScanHint);
        if (UpperCase(platform.Keys().Poll()) == kEscape) return c;
        platform.Music().Sound(kPacingTone, kPacingTicks);
    }
    return 100;
}

}  // namespace

void RunColourViewer(Platform& platform) {
    platform.Text().Cls();
    platform.EnterGraphicsMode(GraphicsMode::k320x200x256);
    int colourNumber = 100;
    for (;;) {
        Display(platform, colourNumber, kManualHint);
        platform.Text().Print(" <ESC> Exit, <A> Auto Scan, <R> Random.", true);
        std::string k;
        while ((k = UpperCase(platform.Keys().Poll())).empty()) {
            platform.Keys().RestUntilKey(kManualRestSeconds);
        }
        if (k == kEscape) break;
        if (k == ExtendedKey(scan::Up)) ++colourNumber;
        if (k == ExtendedKey(scan::Down)) --colourNumber;
        if (k == "R") colourNumber = RunRandom(platform, colourNumber);
        if (k == "A") colourNumber = RunScan(platform);
        colourNumber = ClampInt(colourNumber, 1, 247);
    }
    platform.Text().SetMode(80);
}

}  // namespace corvane::demos_menus
