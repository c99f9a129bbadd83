// Paging on the console: rows counted as the screen fills them, the prompt on the last
// row, Esc stopping the output; pipe buffers never page.
#include "corvane/platform/command_shell/shell_output.h"

#include <gtest/gtest.h>

#include "shell_fakes.h"

namespace corvane {
namespace {

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\n";
    return text;
}

TEST(ConsoleOutput, PausesAfterEachScreenfulMinusOneRow) {
    FakeConsole console(5, 80);  // 4 rows per page
    console.default_key = ' ';
    ConsoleOutput out(console);
    out.page_with("MORE?");
    EXPECT_TRUE(out.write(numbered_lines(10)));
    EXPECT_EQ(console.screen, "1\n2\n3\n4\nMORE?\n5\n6\n7\n8\nMORE?\n9\n10\n");
}

TEST(ConsoleOutput, NoPauseWhenThePageEndsWithTheText) {
    FakeConsole console(5, 80);
    ConsoleOutput out(console);
    out.page_with("MORE?");
    out.write(numbered_lines(4));
    EXPECT_TRUE(console.key_reads.empty());
    EXPECT_EQ(console.screen, numbered_lines(4));
}

TEST(ConsoleOutput, CountsWrappedRows) {
    // Width 10: a 10-character line fills one row, an 11-character line two.
    FakeConsole console(4, 10);  // 3 rows per page
    console.default_key = ' ';
    ConsoleOutput out(console);
    out.page_with("P");
    out.write("aaaaaaaaaa\nbbbbbbbbbbb\ncc\n");
    EXPECT_EQ(console.screen, "aaaaaaaaaa\nbbbbbbbbbbb\nP\ncc\n");
    // Pieces written separately count the same as one text.
    FakeConsole pieces(4, 10);
    pieces.default_key = ' ';
    ConsoleOutput split(pieces);
    split.page_with("P");
    split.write("aaaaa");
    split.write("aaaaa\nbbbbbbbbbbb");
    split.write("\ncc\n");
    EXPECT_EQ(pieces.screen, console.screen);
}

TEST(ConsoleOutput, PausesInsideALongLine) {
    FakeConsole console(3, 4);  // 2 rows per page, 4 columns
    console.default_key = ' ';
    ConsoleOutput out(console);
    out.page_with("P");
    out.write("abcdefghij\n");
    EXPECT_EQ(console.screen, "abcdefghP\nij\n");
}

TEST(ConsoleOutput, EscOrCtrlCStopTheOutput) {
    for (int key : {27, 3}) {
        FakeConsole console(3, 80);
        console.keys = {key};
        ConsoleOutput out(console);
        out.page_with("P");
        EXPECT_FALSE(out.write(numbered_lines(5)));
        EXPECT_FALSE(out.write("more\n"));
        EXPECT_EQ(console.screen, "1\n2\nP\n");
    }
}

TEST(ConsoleOutput, NoPagingUnlessAsked) {
    FakeConsole console(3, 80);
    ConsoleOutput out(console);
    out.write(numbered_lines(20));
    EXPECT_TRUE(console.key_reads.empty());
    EXPECT_EQ(console.screen, numbered_lines(20));
}

TEST(CapturedOutput, CollectsWithoutPaging) {
    CapturedOutput out;
    out.page_with("P");
    EXPECT_TRUE(out.write(numbered_lines(100)));
    EXPECT_EQ(out.text(), numbered_lines(100));
}

}  // namespace
}  // namespace corvane
