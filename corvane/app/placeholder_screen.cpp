/*
 * Shows the time and the code of the last key on a text screen until Esc. RunCorvane draws the
 * fixed text once, then loops: it rewrites the time, polls the keys and hands a key that came to
 * ShowKey, which writes on row 12.
 */
#include "corvane/app/placeholder_screen.h"

#include <string>

#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"

namespace corvane::app {

namespace {

void ShowKey(platform::TextScreen& screen, const std::string& key) {
    screen.Locate(12, 20);
    // A key without a character arrives as a zero byte and its scan code, so a zero byte and ';'
    // show 59. The cast keeps codes above 127 positive.
    if (key.size() == 2 && key[0] == '\0') {
        screen.Print("Extended key, scan code", false);
        screen.PrintNumber(static_cast<unsigned char>(key[1]), false);
    } else {
        screen.Print("Character", false);
        screen.PrintNumber(static_cast<unsigned char>(key[0]), false);
    }
    // The blanks wipe the tail of a longer earlier message: "Character" is 14 characters shorter
    // than the other text.
    screen.Print("                    ", false);
}

}  // namespace

int shell::RunCorvane(platform::Platform& platform) {
    platform::TextScreen& screen = platform.Text();
    screen.KeyLegendOff();
    screen.Color(14, 1);
    screen.Cls();
    screen.Locate(2, 20);
    screen.Print("Velmora corvane: the menu shell is not built", false);
    screen.Locate(24, 20);
    screen.Print("Press keys to see their codes, Esc to end", false);
    for (;;) {
        screen.Locate(4, 36);
        screen.Print(platform.Clock().Time(), false);
        std::string key = platform.Keys().Poll();
        if (key.empty()) continue;
        if (key == "\x1b") return 0;
        ShowKey(screen, key);
    }
}

}  // namespace corvane::app
