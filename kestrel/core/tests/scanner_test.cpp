#include "scanner.h"

#include <gtest/gtest.h>

#include <string>

#include "assembler_run.h"
#include "test_support.h"

namespace kestrel {
namespace {

using testing::line_fixture;

// skip_blanks leaves the last blank current, so the next next_char gives the first non-blank;
// at the end of the line or on a non-blank nothing moves.
TEST(SkipBlanks, StopsOnTheLastBlank) {
    struct skip_case {
        std::string text;
        int steps;  // next_char calls before skip_blanks (0: before the first character)
        int pos;    // scan position afterwards
        uint16_t ch;
        uint16_t following;  // the character next_char then makes current
    };
    const skip_case cases[] = {
        {"   MOV", 0, 2, ' ', 'M'},   // from before the line
        {"L  MOV", 1, 2, ' ', 'M'},   // from the label's last character
        {"L MOV", 1, 1, ' ', 'M'},    // a single blank
        {"LMOV", 1, 0, 'L', 'M'},     // no blank: unchanged
        {"L    ", 1, 4, ' ', 0},      // only blanks remain
        {"", 0, -1, 0, 0},            // empty line
        {"A", 2, 1, 0, 0},            // already at the end of the line
        {"A  B  C", 4, 5, ' ', 'C'},  // from a non-blank inside the line
        // Runs of blanks across several words of eight characters, up to the end of a line of
        // the longest length.
        {"X" + std::string(7, ' ') + "Y", 1, 7, ' ', 'Y'},
        {"X" + std::string(8, ' ') + "Y", 1, 8, ' ', 'Y'},
        {"X" + std::string(9, ' ') + "Y", 1, 9, ' ', 'Y'},
        {"X" + std::string(40, ' ') + "Y", 1, 40, ' ', 'Y'},
        {"X" + std::string(137, ' '), 1, 137, ' ', 0},
        {std::string(130, 'A') + std::string(5, ' ') + "B", 130, 134, ' ', 'B'},
    };
    for (const skip_case& c : cases) {
        line_fixture f;
        f.set_line(c.text);
        for (int i = 0; i < c.steps; ++i) next_char(f.run);
        skip_blanks(f.run);
        EXPECT_EQ(f.run.line.pos, c.pos) << c.text;
        EXPECT_EQ(f.run.line.ch, c.ch) << c.text;
        next_char(f.run);
        EXPECT_EQ(f.run.line.ch, c.following) << c.text;
    }
}

}  // namespace
}  // namespace kestrel
