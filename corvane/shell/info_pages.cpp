/*
 * Finds the Info item in a table and shows its pages in order, all at the item's top row.
 */
#include "corvane/shell/info_pages.h"

#include <initializer_list>

#include "corvane/shell/page_box.h"

namespace corvane::shell {
namespace {

struct InfoItem {
    int code;
    int topRow;
    // The list only refers to its pages. They last because the table is initialised in place at
    // namespace scope; a list assigned inside a function would be left dangling.
    std::initializer_list<PageId> pages;
};

const InfoItem kInfoItems[] = {
    {1, 6, {PageId::kAbout1, PageId::kAbout2, PageId::kAbout3}},
    {2, 9, {PageId::kKeyboardCommands}},
    {3, 10, {PageId::kHeritage}},
    {4, 6, {PageId::kOrdering1, PageId::kOrdering2}},
    {5, 6, {PageId::kMenuOptions}},
    {6, 6, {PageId::kSupport}},
    {7, 6, {PageId::kVersionHistory}},
    {8, 4, {PageId::kSourceCodeNote}},
    {9, 4, {PageId::kPackageFiles}},
};

}  // namespace

void ShowInformation(platform::Platform& platform, const MenuSettings& settings, int code) {
    for (const InfoItem& item : kInfoItems) {
        if (item.code != code) continue;
        for (PageId page : item.pages)
            ShowPageBox(platform, settings, page, item.topRow, PageForm::kWaiting);
    }
}

}  // namespace corvane::shell
