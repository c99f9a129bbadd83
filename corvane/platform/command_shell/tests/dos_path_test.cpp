// DOS paths mapped onto the Linux file system.
#include "corvane/platform/command_shell/dos_path.h"

#include <gtest/gtest.h>

#include "corvane/platform/command_shell/tests/shell_fakes.h"

namespace corvane::command_shell {
namespace {

// Checks the path mapping in both directions: splitting off a drive, showing a Linux path in DOS
// form, and finding the real file for a DOS name. DosForm puts everything in capitals and so loses
// the spelling, which is why ToLinuxPath has to search the disk ignoring case. Those lookups run
// in a temporary directory passed as the base.
TEST(DosPath, SplitsTheDriveLetter) {
    struct Case {
        const char* argument;
        char drive;
        const char* path;
    };
    // The letter is returned in capitals, and 0 means no drive; "1:" has no letter in front of the
    // colon and stays a path.
    const Case cases[] = {
        {"c:\\*.*", 'C', "\\*.*"}, {"A:", 'A', ""}, {"b:\\x", 'B', "\\x"}, {"*.txt", 0, "*.txt"},
        {"sub\\x", 0, "sub\\x"},   {"", 0, ""},     {"1:", 0, "1:"},
    };
    for (const Case& c : cases) {
        DosPath p = SplitDrive(c.argument);
        EXPECT_EQ(p.drive, c.drive) << c.argument;
        EXPECT_EQ(p.path, c.path) << c.argument;
    }
}

TEST(DosPath, ShowsLinuxPathsInDosForm) {
    EXPECT_EQ(DosForm("/"), "C:\\");
    EXPECT_EQ(DosForm("/work/main"), "C:\\WORK\\MAIN");
    EXPECT_EQ(DosForm("/tmp/Mixed.Case"), "C:\\TMP\\MIXED.CASE");
}

class DosPathOnDisk : public TempDirTest {};

TEST_F(DosPathOnDisk, ResolvesNamesIgnoringCase) {
    MakeDir("Sub/Deep");
    EXPECT_EQ(ToLinuxPath("sub\\deep", dir_), dir_ + "/Sub/Deep");
    EXPECT_EQ(ToLinuxPath("SUB/DEEP/", dir_), dir_ + "/Sub/Deep");
    // A part that does not exist keeps its typed spelling.
    EXPECT_EQ(ToLinuxPath("Sub\\missing", dir_), dir_ + "/Sub/missing");
}

TEST_F(DosPathOnDisk, PrefersTheExactName) {
    // Both names can exist together, so an exact match must win over one that differs in case.
    MakeDir("abc");
    MakeDir("ABC");
    EXPECT_EQ(ToLinuxPath("ABC", dir_), dir_ + "/ABC");
    EXPECT_EQ(ToLinuxPath("abc", dir_), dir_ + "/abc");
    EXPECT_EQ(ToLinuxPath("Abc", dir_), dir_ + "/ABC");  // first in name order
}

TEST_F(DosPathOnDisk, ResolvesDotsAndTheRoot) {
    MakeDir("a/b");
    EXPECT_EQ(ToLinuxPath("a\\b\\..\\.", dir_), dir_ + "/a");
    EXPECT_EQ(ToLinuxPath("..", dir_ + "/a"), dir_);
    EXPECT_EQ(ToLinuxPath("\\", dir_), "/");
    // Going up from the root stays at the root.
    EXPECT_EQ(ToLinuxPath("\\..\\..", dir_), "/");
    EXPECT_EQ(ToLinuxPath("", dir_), dir_);
    EXPECT_EQ(CurrentDirectory(), dir_);
}

}  // namespace
}  // namespace corvane::command_shell
