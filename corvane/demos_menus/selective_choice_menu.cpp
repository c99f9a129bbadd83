#include "corvane/demos_menus/selective_choice_menu.h"

#include <array>
#include <string>

#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {

using corvane::platform::ExtendedKey;
using corvane::platform::GraphicsMode;
using corvane::platform::GraphicsScreen;
using corvane::platform::RoundHalfEven;
using corvane::platform::TextScreen;
namespace key = corvane::platform::key;
namespace scan = corvane::platform::scan;

namespace {

constexpr int kScreens = 4;
constexpr int kOptions = 18;
constexpr int kColourChoices = 12;
constexpr int kOrdinaryChoices = 4;
// Every pass redraws the whole screen; a rest before each poll, cut short by a key, keeps the
// loop from holding a processor while nobody types.
constexpr double kPassRest = 0.02;

// The colour option's names and the 64-colour palette numbers they stand for, by counter value.
constexpr std::array<const char*, kColourChoices> kColourNames = {
    "  White     ", "  Cyan      ", "  Violet    ", "  Yellow    ", "  Black     ", "  Blue      ",
    "  Green     ", "  Lt. Blue  ", "  Brt. Green", "  Brt Blue  ", "  Orange    ", "  Red       "};
constexpr std::array<int, kColourChoices> kColourNumbers = {7,  3,  5,  14, 8,  9,
                                                            10, 11, 18, 19, 20, 4};
constexpr std::array<const char*, kOrdinaryChoices> kOptionNames = {"  Option 1 ", "  Option 2 ",
                                                                    "  Option 3 ", "  Option 4 "};

constexpr std::array<const char*, kScreens> kTitles = {
    "   M E N U     O N E    C H O I C E S    ", "   M E N U     T W O    C H O I C E S    ",
    "   M E N U   T H R E E   C H O I C E S   ", "   M E N U    F O U R    C H O I C E S    "};

struct MenuState {
    float& screenNumber;
    float& optionNumber;
    float& pickCounter;
    float backgroundColour = 7;
    std::array<std::array<std::string, kOptions>, kScreens> valueText;
};

bool IsColourOption(int screen, int option) {
    return screen == 1 && option == 1;
}

std::string OptionLabel(int screen, int option) {
    if (IsColourOption(screen, option)) return "BackGround Color :";
    std::string label = "Menu Choice ";
    label += static_cast<char>('0' + screen);
    label += static_cast<char>('A' + option - 1);
    return label + "   :";
}

void DrawFrame(Platform& platform) {
    TextScreen& screen = platform.Text();
    screen.Color(6);
    screen.PrintAt(1, 1, platform.Clock().Time());
    screen.PrintAt(1, 10, "  Professional Highlighted Selective Multiple choice Menu");
    screen.PrintAt(1, 70, platform.Clock().Date());
    screen.PrintAt(2, 5, "For Velmora");
    screen.PrintAt(2, 65, "Version 1.1");
    const std::string stars(80, '*');
    screen.Color(2);
    screen.PrintAt(3, 1, stars);
    screen.PrintAt(21, 1, stars);
    screen.Color(9);
    screen.PrintAt(
        22, 1,
        " Left\\Right Arrows to Highlight the Option : Up\\Down Arrows to Pick the Option  ");
    screen.PrintAt(
        23, 1, " TAB Key to Pick Next Option Screen        : ESC Key to Exit to Dos             ");
}

// Up or Down changed the counter: bring it into the highlighted option's range and take the
// value it selects. The next pass shows it.
void UpdateValue(MenuState& state, int screen) {
    int option = RoundHalfEven(state.optionNumber);
    if (option < 1 || option > kOptions) return;  // Up/Down come only after the wrap
    int top = IsColourOption(screen, option) ? kColourChoices : kOrdinaryChoices;
    if (state.pickCounter < 1) state.pickCounter = static_cast<float>(top);
    if (state.pickCounter > static_cast<float>(top)) state.pickCounter = 1;
    int k = RoundHalfEven(state.pickCounter);
    state.valueText[screen - 1][option - 1] =
        IsColourOption(screen, option) ? kColourNames[k - 1] : kOptionNames[k - 1];
}

// Every option line in place: the highlighted one in 14, all others in 1.
void DrawOptions(TextScreen& text, const MenuState& state, int screen) {
    for (int i = 0; i <= 8; ++i) {
        for (int side = 0; side < 2; ++side) {
            int option = 2 * i + 1 + side;
            bool highlighted = static_cast<float>(option) == state.optionNumber;
            text.Color(highlighted ? 14 : 1);
            text.PrintAt(4 + 2 * i, side == 0 ? 1 : 41,
                         OptionLabel(screen, option) + state.valueText[screen - 1][option - 1]);
        }
    }
}

void ApplyBackgroundRule(MenuState& state) {
    if (state.screenNumber != 1 || state.optionNumber != 1) return;
    if (state.pickCounter < 1 || state.pickCounter > kColourChoices) return;
    state.backgroundColour =
        static_cast<float>(kColourNumbers[RoundHalfEven(state.pickCounter) - 1]);
}

// One pass of the main loop; false once ESC was read.
bool Pass(Platform& platform, GraphicsScreen& graphics, MenuState& state) {
    TextScreen& text = platform.Text();
    text.Color(4);
    text.PrintAt(1, 1, platform.Clock().Time());
    graphics.SetBackground(RoundHalfEven(state.backgroundColour));
    platform.Keys().RestUntilKey(kPassRest);
    std::string k = platform.Keys().Poll();
    if (state.optionNumber < 1) state.optionNumber = kOptions;
    if (state.optionNumber > kOptions) state.optionNumber = 1;
    if (k == ExtendedKey(scan::Left)) state.optionNumber -= 1;
    if (k == ExtendedKey(scan::Right)) state.optionNumber += 1;
    if (state.screenNumber == 5) {
        state.screenNumber = 1;
        return true;
    }
    if (state.screenNumber < 1 || state.screenNumber > 4) return true;
    int screen = RoundHalfEven(state.screenNumber);
    text.Color(14);
    text.PrintAt(2, 20, kTitles[screen - 1]);
    if (k == std::string(1, key::Escape)) return false;
    if (k == ExtendedKey(scan::Up) || k == ExtendedKey(scan::Down)) {
        state.pickCounter += k == ExtendedKey(scan::Up) ? -1.0f : 1.0f;
        UpdateValue(state, screen);
        return true;
    }
    if (k == std::string(1, key::Tab)) state.screenNumber += 1;  // this pass still draws `screen`
    DrawOptions(text, state, screen);
    ApplyBackgroundRule(state);
    return true;
}

}  // namespace

void RunSelectiveChoiceMenu(Platform& platform, float& screenNumber, float& optionNumber,
                            float& pickCounter) {
    platform.EnterGraphicsMode(GraphicsMode::k640x350x16);
    // Held once: asking the platform for the graphics screen counts as a picture change,
    // and a pass that changes nothing should let the front end rest.
    GraphicsScreen& graphics = platform.Graphics();
    platform.Text().Color(1, 7);
    platform.Text().Cls();
    screenNumber = 1;
    optionNumber = 1;
    pickCounter = 1;
    MenuState state{screenNumber, optionNumber, pickCounter, 7, {}};
    for (auto& screen : state.valueText) screen.fill(kOptionNames[0]);
    state.valueText[0][0] = "  White    ";
    DrawFrame(platform);
    while (Pass(platform, graphics, state)) {
    }
    platform.Text().Cls();
    platform.Text().SetMode(80);
}

}  // namespace corvane::demos_menus
