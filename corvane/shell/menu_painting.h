// Painting the menu screen: background, notice box, status bar, menu bar, pull-down boxes,
// marked titles and items, and the live date and time in the bar. The menu engine decides
// what to paint; this module knows where every piece goes and in which colours.
#pragma once

#include <string>

#include "corvane/shell/menu_labels.h"
#include "corvane/shell/menu_settings.h"

namespace corvane::platform {
class TextScreen;
}  // namespace corvane::platform

namespace corvane::shell {

// The pull-down box on the screen: its left border column, width and number of items.
struct PulldownBox {
    int column = 2;
    int width = 0;
    int items = 0;
};

class MenuPainter {
  public:
    MenuPainter(platform::TextScreen& screen, const MenuSettings& settings,
                const MenuLabels& labels);

    // Background, notice box, status bar and the menu bar with its titles.
    void PaintScreen(const std::string& title);

    // Erases `previous` with the background character and draws the pull-down of `menu`.
    PulldownBox OpenPulldown(const PulldownBox& previous, int menu);

    // Shows `shown` in normal colours and `current` highlighted; returns the item that is
    // now marked (`current` wrapped into 1..items). The box must have items.
    int MarkItem(const PulldownBox& box, int menu, int shown, int current);

    // Shows `previous` title in normal colours, `current` highlighted, and the current
    // menu's description centred on the status bar.
    void MarkTitle(int previous, int current);

    void ShowDate(const std::string& date);  // "mm-dd-yyyy"
    void ShowTime(const std::string& time);  // "hh:mm:ss"

  private:
    int Row(int offset) const { return MenuRow(settings_, offset); }
    void WriteItem(const PulldownBox& box, int menu, int item, int fg, int bg);

    platform::TextScreen& screen_;
    const MenuSettings& settings_;
    const MenuLabels& labels_;
    PaintColours colours_;
    std::string fill_;  // one background character
};

// The date and time texts of the menu bar, without colours.
std::string DateText(const std::string& date);
std::string TimeText(const std::string& time);

}  // namespace corvane::shell
