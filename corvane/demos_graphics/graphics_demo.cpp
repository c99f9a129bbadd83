/*
 * Alternates between a title page and the effects, with one state object shared by the whole run.
 * Once the page is drawn, the ring animation holds control and polls the keyboard until it can
 * return an upper-case, single-character key. That key decides whether to leave, swap the page or
 * run an effect. Unless the run ends, the page is then drawn again from scratch, text mode
 * included, so nothing depends on the screen an effect leaves behind. The ring also leaves its
 * last colour number in the shared state for the effects.
 */
#include "corvane/demos_graphics/graphics_demo.h"

#include "corvane/demos_graphics/bouncing_effects.h"
#include "corvane/demos_graphics/colour_show.h"
#include "corvane/demos_graphics/effect_context.h"
#include "corvane/demos_graphics/random_shape_effects.h"
#include "corvane/platform/animation_pace.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/text_screen.h"

namespace corvane::demos_graphics {

using corvane::platform::AnimationPace;
using corvane::platform::TextScreen;
namespace key = corvane::platform::key;

namespace {

const char* const kTune = "mbl55cdefgab>c<bagfedc";

// The maker's notice of rows 5 and 6, centred in 80 columns when drawn.
const char* const kNotice[2] = {
    "Velmora V 4.00 - graphics demonstration in 16 and 256 colours",
    "A letter starts an effect, ESC ends it; X turns the page, ESC here leaves",
};

const char* const kEffectRows[7] = {
    "            A: Random Boxes    B: 256 Rdm Boxs1    C: Random Lines              ",
    "            D: Random Lines    E: Boxed Boxes      F: Random Circles            ",
    "            G: Empty Boxes     H: Many Circles     I: Twisting Star             ",
    "            J: Squared Boxes   K: Four Squares     L: 256 Color Demo            ",
    "            M: Box Diamond     N: Random Star      O: 256 Color Grid            ",
    "            P: 256 CL. Star    Q: 256 Diamond      R: 256 Circles               ",
    "            S: 256 Rdm Boxe2   T: 256 Rdm Boxs3    U: 256 Rdm Lines             ",
};

// Indexed by page minus 1: the row names the page X leads to, not the one on show. V and W start
// nothing, as StartsSomething rejects them.
const char* const kPageRow[2] = {
    "            V: ------------    W: ------------     X: MAIN MENU TWO             ",
    "            V: ------------    W: ------------     X: MAIN MENU ONE             ",
};

const char* const kTitleRow =
    "         S  V  G  A      G  R  A  P  H  I  C  S     D  E  M  O     V3.0         ";
const char* const kShareRow =
    "                       Thank you for supporting shareware                       ";

// The text may have at most 80 characters, because the unsigned subtractions would wrap on a
// longer one. An odd remainder goes to the right: 61 characters get 9 blanks before and 10 after.
std::string Centred(const std::string& text) {
    std::size_t left = (80 - text.size()) / 2;
    return std::string(left, ' ') + text + std::string(80 - left - text.size(), ' ');
}

void Row(TextScreen& screen, int row, int foreground, const std::string& text) {
    screen.Color(foreground);
    screen.PrintAt(row, 1, text);
}

// An asterisk followed by four blanks, 17 times.
std::string StarText() {
    std::string text;
    for (int i = 0; i < 17; ++i) text += "*    ";
    return text;
}

std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The length test drops the empty text of a poll without a key and the two-character texts of
// extended keys, so RunGraphicsDemo can read keyText[0] unchecked.
bool StartsSomething(const std::string& keyText) {
    if (keyText.size() != 1) return false;
    char c = keyText[0];
    return (c >= 'A' && c <= 'U') || c == 'X' || c == key::Escape;
}

}  // namespace

void DrawTitlePage(Platform& platform, int menuPage) {
    TextScreen& screen = platform.Text();
    screen.SetMode(80);
    screen.Color(7, 0);
    screen.Cls();
    const std::string blank(80, ' ');
    const std::string stars = std::string(7, ' ') + std::string(65, '*') + std::string(8, ' ');
    screen.Color(6, 7);
    Row(screen, 1, 6, blank);
    Row(screen, 2, 6, blank);
    Row(screen, 3, 6, kTitleRow);
    Row(screen, 4, 6, blank);
    Row(screen, 5, 5, Centred(kNotice[0]));
    Row(screen, 6, 5, Centred(kNotice[1]));
    Row(screen, 7, 14, blank);
    for (int i = 0; i < 7; ++i) Row(screen, 8 + i, 14, kEffectRows[i]);
    Row(screen, 15, 14, kPageRow[menuPage == 2 ? 1 : 0]);
    Row(screen, 16, 20, kShareRow);
    Row(screen, 17, 1, stars);
    Row(screen, 18, 2, stars);
    Row(screen, 19, 4, stars);
    Row(screen, 20, 15, blank);
    Row(screen, 21, 15, blank);
    Row(screen, 22, 9, blank);
    platform.Music().Play(kTune);
}

std::string RunRing(Platform& platform, GraphicsDemoState& state) {
    TextScreen& screen = platform.Text();
    const std::string starText = StarText();
    AnimationPace pace(platform.Front(), kRingStepsPerSecond);
    screen.Color(14, 1);
    for (;;) {
        for (int ringPhase = 1; ringPhase <= 5; ++ringPhase) {
            // Five phases close the cycle because the asterisks repeat every 5 columns. Offsets 0
            // to 4 shift the top row left while 4 to 0 shift the bottom row right; the furthest
            // reach is 4 + 80 = 84 of 85 characters.
            screen.PrintAt(1, 1, starText.substr(ringPhase - 1, 80));
            screen.PrintAt(22, 1, starText.substr(6 - ringPhase - 1, 80));
            for (int ringRow = 2; ringRow <= 21; ++ringRow) {
                // Remainder 1 carries the asterisk: phase 1 marks row 5 on the right and row 18 on
                // the left, phase 2 rows 4 and 19. The right side climbs, the left descends, and
                // the ring turns anticlockwise.
                state.colourValue = static_cast<float>((ringPhase + ringRow) % 5);
                const char* mark = state.colourValue == 1 ? "*" : " ";
                screen.PrintAt(ringRow, 80, mark);
                screen.PrintAt(23 - ringRow, 1, mark);
                std::string keyText = UpperCase(platform.Keys().Poll());
                if (StartsSomething(keyText)) return keyText;
            }
            pace.Step();
        }
    }
}

void RunGraphicsEffect(Platform& platform, GraphicsDemoState& state, char letter) {
    EffectContext context(platform, state);
    if (letter == 'L') return RunColourShow(context);
    // True means the letter was taken here; otherwise it is passed on to the random shapes.
    if (RunBouncingEffect(context, letter)) return;
    RunRandomShapeEffect(context, letter);
}

void RunGraphicsDemo(Platform& platform) {
    // Lives outside the loop so that the chosen page and the colour number survive from one title
    // page to the next.
    GraphicsDemoState state;
    for (;;) {
        DrawTitlePage(platform, state.menuPage);
        std::string keyText = RunRing(platform, state);
        if (keyText[0] == key::Escape) return;
        if (keyText == "X") {
            state.menuPage = state.menuPage == 1 ? 2 : 1;
            continue;
        }
        RunGraphicsEffect(platform, state, keyText[0]);
    }
}

}  // namespace corvane::demos_graphics
