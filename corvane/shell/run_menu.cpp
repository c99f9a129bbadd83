/*
 * Runs one call of the pull-down menu. RunMenu builds a MenuEngine, which paints the screen and
 * then alternates between waiting for a key and handling it, until a key yields a selection code.
 * The wait also refreshes the date and time and can hand over to the screen blanker, after which
 * everything is painted anew. The open box, the marked item and the marked title are kept between
 * keys, because the painter is given the old state along with the new one.
 */
#include "corvane/shell/run_menu.h"

#include <cstdlib>
#include <optional>

#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/shell/menu_painting.h"
#include "corvane/shell/screen_blanker.h"

namespace corvane::shell {
namespace {

char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Minute of the hour from the clock's "hh:mm:ss".
int MinuteOf(const std::string& time) {
    // Takes the two characters from index 3, so "17:07:00" gives 7; a text too short to hold them
    // gives 0.
    return time.size() >= 5 ? std::atoi(time.substr(3, 2).c_str()) : 0;
}

// One call of the menu: the working state and the key handling.
class MenuEngine {
  public:
    // The settings and the title are held by reference, so both must outlive the engine; RunMenu
    // keeps the engine local to its own call.
    MenuEngine(platform::Platform& platform, const MenuSettings& settings, const MenuLabels& labels,
               const std::string& title)
        : platform_(platform),
          settings_(settings),
          title_(title),
          painter_(platform.Text(), settings, labels),
          letters_(MenuLetters(labels)),
          menuCount_(labels.MenuCount()) {}

    int Run() {
        PaintAll();
        for (;;) {
            std::string key = WaitForKey();
            if (key.empty()) continue;  // blanking ended: start the wait again
            std::optional<int> code = HandleKey(key);
            if (code) {
                PaintColours colours = ColoursOf(settings_);
                platform_.Text().Color(colours.fg, colours.bg);
                return *code;
            }
        }
    }

  private:
    // The whole screen as at entry: menu 0, item 1, no previous box.
    void PaintAll() {
        painter_.PaintScreen(title_);
        menu_ = 0;
        titleMenu_ = 0;
        // The box from before the repaint must not be passed on to OpenPulldown as the previous
        // one, so it is emptied before OpenMenu.
        box_ = PulldownBox{};
        OpenMenu();
    }

    void OpenMenu() {
        item_ = 1;
        shown_ = 1;
        box_ = painter_.OpenPulldown(box_, menu_);
        MarkCurrentItem();
        MarkTitle();
    }

    void MarkTitle() {
        painter_.MarkTitle(titleMenu_, menu_);
        titleMenu_ = menu_;
    }

    void MarkCurrentItem() {
        if (box_.items == 0) return;
        // Down and Up can ask for an item one step outside the box. The painter's answer is taken
        // as the marked item and copied to item_, so the next step counts from there.
        shown_ = painter_.MarkItem(box_, menu_, shown_, item_);
        item_ = shown_;
    }

    // Polls until a key comes, keeping the date and time current. Returns "" when screen
    // blanking ran in between (its key is not a menu key).
    std::string WaitForKey() {
        platform::SystemClock& clock = platform_.Clock();
        int startMinute = MinuteOf(clock.Time());
        for (;;) {
            std::string key = platform_.Keys().Poll();
            if (key.size() == 1 && key[0] == platform::key::Escape) platform_.EndProgram(0);
            if (settings_.dateDisplay != 0) painter_.ShowDate(clock.Date());
            if (settings_.timeDisplay != 0) painter_.ShowTime(clock.Time());
            // Compares minute numbers, not elapsed seconds. Adding 60 before the remainder carries
            // it over the hour: from minute 58 to minute 1 is (1 - 58 + 60) % 60 = 3, which starts
            // blanking.
            if (settings_.screenBlank != 0 &&
                (MinuteOf(clock.Time()) - startMinute + 60) % 60 >= 3) {
                BlankScreen(platform_, settings_, box_.column);
                PaintAll();
                return "";
            }
            if (!key.empty()) return key;
        }
    }

    // Returns the selection code, or nothing when the key only moved the marks.
    std::optional<int> HandleKey(const std::string& key) {
        if (key.size() == 2 && key[0] == '\0') {
            HandleExtendedKey(static_cast<unsigned char>(key[1]));
            return std::nullopt;
        }
        if (key.size() != 1) return std::nullopt;
        char c = UpperCase(key[0]);
        if (c == platform::key::Enter) return 10 * menu_ + shown_;
        // A digit selects at once, without Enter: with menu_ at 1, "2" marks item 2 and returns
        // 12. A digit beyond the box's items is ignored.
        if (c >= '1' && c <= '9') {
            int n = c - '0';
            if (n > box_.items) return std::nullopt;
            item_ = n;
            MarkCurrentItem();
            return 10 * menu_ + n;
        }
        int found = FindMenuLetter(letters_, c, letterPosition_);
        if (found != 0) {
            // Positions count from 1 and menus from 0. Keeping the position lets the same letter,
            // pressed again, go on to the next title that starts with it.
            letterPosition_ = found;
            menu_ = found - 1;
            OpenMenu();
        }
        return std::nullopt;
    }

    void HandleExtendedKey(int scanCode) {
        // Without menus the remainders below would divide by zero.
        if (menuCount_ == 0) return;
        switch (scanCode) {
            case platform::scan::Right:
            case platform::scan::Left:
                menu_ = scanCode == platform::scan::Right ? (menu_ + 1) % menuCount_
                                                          : (menu_ + menuCount_ - 1) % menuCount_;
                // This is one less than the open menu's own 1-based position, so after an arrow
                // key the letter search begins with the open menu itself.
                letterPosition_ = menu_;
                OpenMenu();
                break;
            case platform::scan::Down:
            case platform::scan::Up:
                item_ += scanCode == platform::scan::Down ? 1 : -1;
                MarkCurrentItem();
                MarkTitle();
                break;
            default:
                break;
        }
    }

    platform::Platform& platform_;
    const MenuSettings& settings_;
    const std::string& title_;
    MenuPainter painter_;
    std::string letters_;
    int menuCount_;
    int menu_ = 0;
    int titleMenu_ = 0;
    int item_ = 1;
    // The item marked on the screen, which is the one Enter returns.
    int shown_ = 1;
    int letterPosition_ = 0;
    PulldownBox box_;
};

}  // namespace

std::string MenuLetters(const MenuLabels& labels) {
    std::string letters;
    for (int menu = 0; menu < labels.MenuCount(); ++menu) {
        const std::string& title = labels.At(kTitleRow, menu);
        size_t first = title.find_first_not_of(' ');
        // A blank title still adds a character, so that position p in the letters always belongs
        // to menu p - 1.
        letters += first == std::string::npos ? ' ' : UpperCase(title[first]);
    }
    return letters;
}

// In "ABA", looking for 'A' after position 1 gives 3, and after position 3 the second pass starts
// over and gives 1. That pass covers the whole text, so a letter that occurs once is found again.
int FindMenuLetter(const std::string& letters, char letter, int position) {
    int count = static_cast<int>(letters.size());
    if (position > 0) {
        for (int p = position + 1; p <= count; ++p)
            if (letters[p - 1] == letter) return p;
    }
    for (int p = 1; p <= count; ++p)
        if (letters[p - 1] == letter) return p;
    return 0;
}

int RunMenu(platform::Platform& platform, const MenuSettings& settings, const MenuLabels& labels,
            const std::string& title) {
    MenuEngine engine(platform, settings, labels, title);
    return engine.Run();
}

}  // namespace corvane::shell
