// The fixed texts of the shell: information pages of the Info menu and the prompt pages of
// the settings editor. The store is one list of lines; a page starts with a line holding the
// interior height of its box, then its text lines, then the end line "stop".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::shell {

enum class PageId {
    kAbout1,
    kAbout2,
    kAbout3,
    kKeyboardCommands,
    kHeritage,
    kOrdering1,
    kOrdering2,
    kMenuOptions,
    kSupport,
    kVersionHistory,
    kSourceCodeNote,
    kPackageFiles,
    kPromptBackGround,
    kPromptForeGround,
    kPromptHighLite,
    kPromptTopPosition,
    kPromptCharacter,
    kPromptTime,
    kPromptDate,
    kPromptBlank,
};

inline constexpr int kPageCount = 20;
inline constexpr int kPageLineWidth = 62;

// A page as read from the store: the box's interior height and the lines to show.
struct Page {
    int height = 0;
    std::vector<std::string_view> lines;
};

// The lines of the whole store, in order.
const std::vector<std::string>& PageStoreLines();

// Reads a page from the store: the height line and the lines up to "stop".
Page FindPage(PageId id);

// Lines of the notice box under the menu, 78 characters each.
extern const char* const kNoticeLines[2];

// The exit screen's line naming the maker.
extern const char* const kMakerLine;

}  // namespace corvane::shell
