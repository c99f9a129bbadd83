/*
 * Checks the stored texts of the information pages and prompts, both as raw lines and as pages
 * found by their identifier. In the raw store a page is a line with its height, then its text
 * lines, then the end mark "stop", and FindPage hands out the height and the text without that
 * mark. The remaining tests compare chosen lines letter by letter and pin the widths that the
 * boxes rely on.
 */
#include "corvane/shell/page_store.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::shell {
namespace {

// Expected size of one page. The height is the number of text rows in its box and may exceed the
// number of stored lines, as with 13 rows for 5 lines; the rows left over are shown blank.
struct PageShape {
    PageId id;
    int height;
    int lines;
};

// Heights and numbers of text lines of every page in the store.
const PageShape kShapes[] = {
    {PageId::kAbout1, 14, 14},         {PageId::kAbout2, 14, 13},
    {PageId::kAbout3, 14, 13},         {PageId::kKeyboardCommands, 11, 11},
    {PageId::kHeritage, 12, 12},       {PageId::kOrdering1, 14, 14},
    {PageId::kOrdering2, 13, 5},       {PageId::kMenuOptions, 14, 14},
    {PageId::kSupport, 1, 1},          {PageId::kVersionHistory, 12, 10},
    {PageId::kSourceCodeNote, 11, 11}, {PageId::kPackageFiles, 14, 13},
    {PageId::kPromptBackGround, 3, 2}, {PageId::kPromptForeGround, 3, 2},
    {PageId::kPromptHighLite, 3, 2},   {PageId::kPromptTopPosition, 3, 2},
    {PageId::kPromptCharacter, 4, 3},  {PageId::kPromptTime, 1, 1},
    {PageId::kPromptDate, 1, 1},       {PageId::kPromptBlank, 5, 5},
};

TEST(PageStore, EveryPageHasItsHeightAndLineCount) {
    for (const PageShape& shape : kShapes) {
        Page page = FindPage(shape.id);
        int id = static_cast<int>(shape.id);
        EXPECT_EQ(page.height, shape.height) << id;
        EXPECT_EQ(static_cast<int>(page.lines.size()), shape.lines) << id;
        for (std::string_view line : page.lines) {
            // A page box has 62 text columns, 10 to 71, between its borders, and a longer line
            // would run into the right one.
            EXPECT_LE(line.size(), 62u) << id << ": " << line;
            // An end mark among the lines would mean that the page was cut in the wrong place.
            EXPECT_NE(line, "stop");
        }
    }
}

TEST(PageStore, StoreIsHeightLinesStopPerPage) {
    const auto& lines = PageStoreLines();
    size_t index = 0;
    int pages = 0;
    while (index < lines.size()) {
        // The line after an end mark must be a number. Otherwise std::stoi throws and the test
        // fails, which also catches a text line that reads "stop" and splits its page.
        int height = std::stoi(lines[index]);
        EXPECT_GT(height, 0);
        ++index;
        while (index < lines.size() && lines[index] != "stop") ++index;
        // Without this stop the loop would end quietly on a last page that lacks its end mark.
        ASSERT_LT(index, lines.size()) << "page without end line";
        ++index;
        ++pages;
    }
    EXPECT_EQ(pages, kPageCount);
}

TEST(PageStore, QuotedLinesAreExact) {
    Page keys = FindPage(PageId::kKeyboardCommands);
    EXPECT_EQ(keys.lines[0], "V.L.M.R. is very 'User Friendly'. The Selections across the");
    EXPECT_EQ(keys.lines[10], "any selection to be made with only a couple of key strokes.");
    Page options = FindPage(PageId::kMenuOptions);
    // These lines are padded with blanks to the full 62 columns, so trailing blanks are part of
    // the expected text.
    for (std::string_view line : options.lines) EXPECT_EQ(line.size(), 62u) << line;
    EXPECT_EQ(options.lines[3], "MENU: Programable Menu Functions (Color, Back\\Foreground).    ");
    Page history = FindPage(PageId::kVersionHistory);
    for (std::string_view line : history.lines) EXPECT_EQ(line.size(), 62u) << line;
    EXPECT_EQ(history.lines[9], "Demo.                                                         ");
    Page blank = FindPage(PageId::kPromptBlank);
    // The spelling is compared as stored, so a corrected word in the store needs the same change
    // here.
    EXPECT_EQ(blank.lines[3], " Screen Blanking ON, presss a key to return to the menu..");
}

TEST(PageStore, PageRulesAndBlankTail) {
    // 61 dashes and one blank make up the full 62 columns.
    std::string rule = std::string(61, '-') + " ";
    Page files = FindPage(PageId::kPackageFiles);
    EXPECT_EQ(files.lines[1], rule);
    EXPECT_EQ(files.lines.back(), rule);
    Page about3 = FindPage(PageId::kAbout3);
    // Empty lines at the end are stored and counted: ten lines of text and these three give the 13
    // lines of the page.
    for (int i = 10; i < 13; ++i) EXPECT_TRUE(about3.lines[i].empty()) << i;
}

TEST(PageStore, NoticeAndMakerLines) {
    // 78 characters fill the notice box exactly, between its borders in columns 1 and 80.
    EXPECT_EQ(std::string(kNoticeLines[0]).size(), 78u);
    EXPECT_EQ(std::string(kNoticeLines[1]).size(), 78u);
    EXPECT_LE(std::string(kMakerLine).size(), 69u);
}

}  // namespace
}  // namespace corvane::shell
