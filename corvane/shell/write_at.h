// Writing a text at a given place and in given colours, the step every painter of the shell
// repeats: set the colours, place the cursor, print without line end.
#pragma once

#include <string_view>

#include "corvane/platform/text_screen.h"

namespace corvane::shell {

inline void WriteAt(platform::TextScreen& screen, int row, int column, int foreground,
                    int background, std::string_view text) {
    screen.Color(foreground, background);
    screen.Locate(row, column);
    screen.Print(text, false);
}

}  // namespace corvane::shell
