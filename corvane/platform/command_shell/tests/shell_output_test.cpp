// Paging on the console: rows counted as the screen fills them, the prompt on the last
// row, Esc stopping the output; pipe buffers never page.
#include "corvane/platform/command_shell/shell_output.h"

#include <gtest/gtest.h>

#include "corvane/platform/command_shell/tests/shell_fakes.h"

namespace corvane::command_shell {
namespace {

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\n";
    return text;
}

TEST(ConsoleOutput, PausesAfterEachScreenfulMinusOneRow) {
    FakeConsole console(5, 80);  // 4 rows per page
    console.defaultKey = ' ';
    ConsoleOutput out(console);
    out.PageWith("MORE?");
    EXPECT_TRUE(out.Write(NumberedLines(10)));
    EXPECT_EQ(console.screen, "1\n2\n3\n4\nMORE?\n5\n6\n7\n8\nMORE?\n9\n10\n");
}

TEST(ConsoleOutput, NoPauseWhenThePageEndsWithTheText) {
    FakeConsole console(5, 80);
    ConsoleOutput out(console);
    out.PageWith("MORE?");
    out.Write(NumberedLines(4));
    EXPECT_TRUE(console.keyReads.empty());
    EXPECT_EQ(console.screen, NumberedLines(4));
}

TEST(ConsoleOutput, CountsWrappedRows) {
    // Width 10: a 10-character line fills one row, an 11-character line two.
    FakeConsole console(4, 10);  // 3 rows per page
    console.defaultKey = ' ';
    ConsoleOutput out(console);
    out.PageWith("P");
    out.Write("aaaaaaaaaa\nbbbbbbbbbbb\ncc\n");
    EXPECT_EQ(console.screen, "aaaaaaaaaa\nbbbbbbbbbbb\nP\ncc\n");
    // Pieces written separately count the same as one text.
    FakeConsole pieces(4, 10);
    pieces.defaultKey = ' ';
    ConsoleOutput split(pieces);
    split.PageWith("P");
    split.Write("aaaaa");
    split.Write("aaaaa\nbbbbbbbbbbb");
    split.Write("\ncc\n");
    EXPECT_EQ(pieces.screen, console.screen);
}

TEST(ConsoleOutput, PausesInsideALongLine) {
    FakeConsole console(3, 4);  // 2 rows per page, 4 columns
    console.defaultKey = ' ';
    ConsoleOutput out(console);
    out.PageWith("P");
    out.Write("abcdefghij\n");
    EXPECT_EQ(console.screen, "abcdefghP\nij\n");
}

TEST(ConsoleOutput, EscOrCtrlCStopTheOutput) {
    for (int key : {27, 3}) {
        FakeConsole console(3, 80);
        console.keys = {key};
        ConsoleOutput out(console);
        out.PageWith("P");
        EXPECT_FALSE(out.Write(NumberedLines(5)));
        EXPECT_FALSE(out.Write("more\n"));
        EXPECT_EQ(console.screen, "1\n2\nP\n");
    }
}

TEST(ConsoleOutput, NoPagingUnlessAsked) {
    FakeConsole console(3, 80);
    ConsoleOutput out(console);
    out.Write(NumberedLines(20));
    EXPECT_TRUE(console.keyReads.empty());
    EXPECT_EQ(console.screen, NumberedLines(20));
}

TEST(CapturedOutput, CollectsWithoutPaging) {
    CapturedOutput out;
    out.PageWith("P");
    EXPECT_TRUE(out.Write(NumberedLines(100)));
    EXPECT_EQ(out.Text(), NumberedLines(100));
}

}  // namespace
}  // namespace corvane::command_shell
