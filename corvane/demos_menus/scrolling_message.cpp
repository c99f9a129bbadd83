#include "corvane/demos_menus/scrolling_message.h"

#include <string>

namespace corvane::demos_menus {

using corvane::platform::TextScreen;
namespace key = corvane::platform::key;

const std::string_view kScrollMessage =
    "THIS IS THE SCROLLER, THE CODE CAN BE FOUND IN THE SCROLL SUB, IT MOVES ONE LINE OF TEXT "
    "ACROSS THE SCREEN ONE CHARACTER AT A TIME, PACED BY A TONE TOO HIGH TO HEAR. USE IT FOR "
    "NOTICES IN YOUR PROGRAMS. ";

namespace {

constexpr int kRow = 23;
constexpr float kPaceFrequency = 25000;  // above hearing: the tone only paces the steps
constexpr float kPaceTicks = 1.7f;

// Writes `text` at row 23 from `column` and ends the line, then waits for the previous step's
// tone and polls once; false when ESC was read.
bool Step(Platform& platform, int column, std::string_view text) {
    TextScreen& screen = platform.Text();
    screen.PrintAt(kRow, column, text, true);
    platform.Music().Sound(kPaceFrequency, kPaceTicks);
    return platform.Keys().Poll() != std::string(1, key::Escape);
}

bool Scroll(Platform& platform) {
    const int length = static_cast<int>(kScrollMessage.size());
    for (int i = 0; i <= 79; ++i) {
        if (!Step(platform, 80 - i, kScrollMessage.substr(0, i))) return false;
    }
    for (int i = 1; i <= length; ++i) {
        if (!Step(platform, 1, kScrollMessage.substr(i - 1, 80))) return false;
    }
    return true;
}

}  // namespace

void RunScrollingMessage(Platform& platform) {
    Scroll(platform);
    platform.Text().SetMode(80);
}

}  // namespace corvane::demos_menus
