/*
 * Shows a table of character codes, waits for one key, then describes the keys that follow one at
 * a time. A key arrives as a string: one character for ordinary keys, a zero byte plus a scan code
 * for extended ones. The whole string is looked up for a name, while its first byte supplies the
 * value shown. The display is repainted in place for the next key, so the variable parts are
 * blanked before they are written.
 */
#include "corvane/demos_graphics/key_identification.h"

#include <array>
#include <utility>

#include "corvane/demos_graphics/key_polling.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/text_screen.h"

namespace corvane::demos_graphics {

using corvane::platform::ExtendedKey;
namespace scan = corvane::platform::scan;

namespace {

constexpr int kInk = 7;
constexpr int kPaper = 1;

struct NamedKey {
    std::string text;
    std::string_view name;
};

std::string Plain(char c) {
    return std::string(1, c);
}

// Built once, on the first call, and shared from then on. F-2 to F-9 are counted up from F1 and so
// rely on consecutive scan codes; F-10 to F-12 have constants of their own. The array size must
// match when an entry is added.
const std::array<NamedKey, 27>& NamedKeys() {
    static const std::array<NamedKey, 27> table{{
        {Plain(key::Escape), " ESC"},
        {ExtendedKey(scan::Up), " UP"},
        {ExtendedKey(scan::Right), " RIGHT"},
        {ExtendedKey(scan::Down), " DOWN"},
        {ExtendedKey(scan::Left), " LEFT"},
        {ExtendedKey(scan::PageUp), " PAGE UP"},
        {ExtendedKey(scan::PageDown), " PAGE DOWN"},
        {ExtendedKey(scan::Home), " HOME"},
        {ExtendedKey(scan::End), " END"},
        {ExtendedKey(scan::Insert), " INSERT"},
        {ExtendedKey(scan::Delete), " DELETE"},
        {ExtendedKey(scan::F1), "F-1"},
        {ExtendedKey(scan::F1 + 1), "F-2"},
        {ExtendedKey(scan::F1 + 2), "F-3"},
        {ExtendedKey(scan::F1 + 3), "F-4"},
        {ExtendedKey(scan::F1 + 4), "F-5"},
        {ExtendedKey(scan::F1 + 5), "F-6"},
        {ExtendedKey(scan::F1 + 6), "F-7"},
        {ExtendedKey(scan::F1 + 7), "F-8"},
        {ExtendedKey(scan::F1 + 8), "F-9"},
        {ExtendedKey(scan::F10), "F-10"},
        {ExtendedKey(scan::F11), "F-11"},
        {ExtendedKey(scan::F12), "F-12"},
        {Plain(key::Tab), "TAB"},
        {Plain(key::Enter), "ENTER"},
        {Plain(' '), "SPACE BAR"},
        {Plain(key::Backspace), "BACKSPACE"},
    }};
    return table;
}

// The three lines on where the source code is and on Ctrl and Alt, then the two fixed
// lines; each is 79 characters.
constexpr std::array<const char*, 5> kNotes = {
    "The source code of this tool comes with the Velmora package, in its source     ",
    "files. Ctrl and Alt combinations with other keys are shown too: hold Ctrl or   ",
    "Alt down and press the other key while holding it; both then come together.    ",
    "THIS PROGRAM WILL RESPOND TO ANY KEY OR COMBINATION USING <CTRL> AND <ALT> KEYS",
    "for non-ascii keys use: if a$=chr$(0) + the upper list alpha in quotation marks",
};

void DrawKeyScreenHeading(TextScreen& screen) {
    screen.Cls();
    screen.PrintAt(1, 1,
                   "  KEYBOARD   IDENTIFICATION   CODES   AND   ROUTINE   TRAPPING   VERSION   1.0",
                   true);
    screen.PrintAt(2, 1,
                   "              Hit Enter for keyboard Scan Codes and Null Codes                ",
                   true);
}

}  // namespace

// Compares complete strings, length included, so the letter H is not mistaken for the extended key
// \0H, which is UP. The returned view points to a string literal and stays valid after the call.
std::optional<std::string_view> KeyName(const std::string& keyText) {
    for (const NamedKey& named : NamedKeys()) {
        if (named.text == keyText) return named.name;
    }
    return std::nullopt;
}

void DrawCodeTable(TextScreen& screen) {
    screen.Cls();
    screen.Color(kInk, kPaper);
    screen.PrintAt(1, 20, "The extended ASCII keyboard charator codes:", true);
    for (int code = 33; code <= 254; ++code) {
        screen.PrintNumber(static_cast<float>(code), false);
        screen.Print("=", false);
        // Codes above 127 may turn negative as a char but keep their byte; counting in an int lets
        // the loop reach 254.
        screen.Print(std::string(1, static_cast<char>(code)), false);
        screen.Print(" ", false);
    }
    screen.PrintAt(23, 40, "    Hit any key for keyboard input", true);
}

void ShowKeyText(TextScreen& screen, const std::string& keyText) {
    // Blanking has to come before the label, because the two overlap: the label fills columns 8-71
    // and the blanks 65-78. The key text then follows at the cursor, in column 72.
    screen.PrintAt(5, 65, std::string(14, ' '));
    screen.PrintAt(5, 8, "THIS IS THE ASCII CHARATOR, UNLESS LISTED BELOW UNDER NON-ASCII:");
    screen.Print(keyText, true);
    // The label ends at column 51 and the name starts at 52. The longest name, PAGE DOWN with its
    // leading blank, reaches column 61, within the blanked 51-63; a key without a name leaves the
    // place empty.
    screen.PrintAt(10, 51, std::string(13, ' '));
    screen.PrintAt(10, 25, "THIS IS THE NON ASCII KEY: ");
    if (std::optional<std::string_view> name = KeyName(keyText)) screen.Print(*name, false);
    // The value's field of five characters is cleared first, so a shorter value leaves no
    // digit of a longer one behind.
    screen.PrintAt(15, 50, std::string(5, ' '));
    screen.PrintAt(15, 25, "THIS IS THE ASCII VALUE: ");
    // The unsigned cast keeps codes above 127 positive. Extended keys show 0, their first byte,
    // and so does an empty text.
    screen.PrintNumber(static_cast<unsigned char>(keyText.empty() ? 0 : keyText[0]), false);
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        screen.PrintAt(19 + static_cast<int>(i), 1, kNotes[i], true);
    }
}

void RunKeyIdentification(Platform& platform) {
    TextScreen& screen = platform.Text();
    DrawCodeTable(screen);
    // The key is not examined, so even ESC just moves on to the key display here.
    PollForKey(platform.Keys());  // only a continue key
    DrawKeyScreenHeading(screen);
    for (;;) {
        std::string keyText = PollForKey(platform.Keys());
        // Shown before the test, so that ESC gets its own display before the tool returns.
        ShowKeyText(screen, keyText);
        if (IsEscape(keyText)) return;
    }
}

}  // namespace corvane::demos_graphics
