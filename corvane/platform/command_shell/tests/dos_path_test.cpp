// DOS paths mapped onto the Linux file system.
#include "corvane/platform/command_shell/dos_path.h"

#include <gtest/gtest.h>

#include "shell_fakes.h"

namespace corvane {
namespace {

TEST(DosPath, SplitsTheDriveLetter) {
    struct Case {
        const char* argument;
        char drive;
        const char* path;
    };
    const Case cases[] = {
        {"c:\\*.*", 'C', "\\*.*"}, {"A:", 'A', ""}, {"b:\\x", 'B', "\\x"}, {"*.txt", 0, "*.txt"},
        {"sub\\x", 0, "sub\\x"},   {"", 0, ""},     {"1:", 0, "1:"},
    };
    for (const Case& c : cases) {
        DosPath p = split_drive(c.argument);
        EXPECT_EQ(p.drive, c.drive) << c.argument;
        EXPECT_EQ(p.path, c.path) << c.argument;
    }
}

TEST(DosPath, ShowsLinuxPathsInDosForm) {
    EXPECT_EQ(dos_form("/"), "C:\\");
    EXPECT_EQ(dos_form("/work/main"), "C:\\WORK\\MAIN");
    EXPECT_EQ(dos_form("/tmp/Mixed.Case"), "C:\\TMP\\MIXED.CASE");
}

class DosPathOnDisk : public TempDirTest {};

TEST_F(DosPathOnDisk, ResolvesNamesIgnoringCase) {
    make_dir("Sub/Deep");
    EXPECT_EQ(to_linux_path("sub\\deep", dir_), dir_ + "/Sub/Deep");
    EXPECT_EQ(to_linux_path("SUB/DEEP/", dir_), dir_ + "/Sub/Deep");
    EXPECT_EQ(to_linux_path("Sub\\missing", dir_), dir_ + "/Sub/missing");
}

TEST_F(DosPathOnDisk, PrefersTheExactName) {
    make_dir("abc");
    make_dir("ABC");
    EXPECT_EQ(to_linux_path("ABC", dir_), dir_ + "/ABC");
    EXPECT_EQ(to_linux_path("abc", dir_), dir_ + "/abc");
    EXPECT_EQ(to_linux_path("Abc", dir_), dir_ + "/ABC");  // first in name order
}

TEST_F(DosPathOnDisk, ResolvesDotsAndTheRoot) {
    make_dir("a/b");
    EXPECT_EQ(to_linux_path("a\\b\\..\\.", dir_), dir_ + "/a");
    EXPECT_EQ(to_linux_path("..", dir_ + "/a"), dir_);
    EXPECT_EQ(to_linux_path("\\", dir_), "/");
    EXPECT_EQ(to_linux_path("\\..\\..", dir_), "/");
    EXPECT_EQ(to_linux_path("", dir_), dir_);
    EXPECT_EQ(current_directory(), dir_);
}

}  // namespace
}  // namespace corvane
