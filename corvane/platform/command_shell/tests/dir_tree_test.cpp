// DIR, TREE and MORE on a temporary directory: wildcards, /W, /P paging through the fake
// console, drives, errors, the tree drawing and paged pipes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "corvane/platform/command_shell/command_shell.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "shell_fakes.h"

namespace corvane {
namespace {

int count_of(const std::string& text, const std::string& piece) {
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// The names DIR listed: the last word of each line with a date.
std::vector<std::string> listed_names(const std::string& screen) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < screen.size()) {
        size_t end = screen.find('\n', start);
        if (end == std::string::npos) end = screen.size();
        std::string line = screen.substr(start, end - start);
        if (line.size() > 36 && line[2] == '-' && line[5] == '-') names.push_back(line.substr(36));
        start = end + 1;
    }
    return names;
}

class DirTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        make_file("a.txt", "12345");
        make_file("B.TXT", "1234567890");
        make_file("notes.txt.bak", "x");
        make_file("readme.doc", "");
        make_file("noext", "abc");
        make_file(".hidden.txt", "secret");
        make_dir("sub");
        make_file("sub/inner.txt", "inner");
    }

    std::string run(const std::string& line) {
        CommandShell shell(console_, host_);
        shell.run(line);
        return console_.screen;
    }

    FakeConsole console_;
    FakeHost host_;
};

TEST_F(DirTest, WildcardsSelectNamesIgnoringCase) {
    struct Case {
        const char* line;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"dir *.txt", {"a.txt", "B.TXT"}},
        {"DIR *.TXT", {"a.txt", "B.TXT"}},
        {"dir ?.txt", {"a.txt", "B.TXT"}},
        {"dir *.", {"noext", "sub"}},
        {"dir *.*", {"a.txt", "B.TXT", "noext", "notes.txt.bak", "readme.doc", "sub"}},
        {"dir", {"a.txt", "B.TXT", "noext", "notes.txt.bak", "readme.doc", "sub"}},
        {"dir .h*", {".hidden.txt"}},
        {"dir readme.DOC", {"readme.doc"}},
        {"dir sub", {"inner.txt"}},
        {"dir SUB\\*.txt", {"inner.txt"}},
        {"dir c:*.doc", {"readme.doc"}},
    };
    for (const Case& c : cases) {
        console_.screen.clear();
        EXPECT_EQ(listed_names(run(c.line)), c.names) << c.line << "\n" << console_.screen;
    }
}

TEST_F(DirTest, ListsSizesTotalsAndTheDirectory) {
    std::string screen = run("dir *.txt");
    EXPECT_EQ(screen.find("\n Directory of " + dos_form(dir_) + "\n\n"), 0u) << screen;
    EXPECT_NE(screen.find("                 5 a.txt\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("                10 B.TXT\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("               2 File(s)             15 bytes\n"
                          "               0 Dir(s)       1,234,567 bytes free\n"),
              std::string::npos)
        << screen;
    std::string with_dir = run("dir s*");
    EXPECT_NE(with_dir.find("    <DIR>          sub\n"), std::string::npos) << with_dir;
}

TEST_F(DirTest, LinksShowAsWhatTheyLeadTo) {
    ASSERT_EQ(symlink("sub", (dir_ + "/linked").c_str()), 0);
    ASSERT_EQ(symlink("B.TXT", (dir_ + "/copy.txt").c_str()), 0);
    std::string screen = run("dir");
    EXPECT_NE(screen.find("    <DIR>          linked\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("                10 copy.txt\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("               6 File(s)             29 bytes\n"
                          "               2 Dir(s)"),
              std::string::npos)
        << screen;
}

TEST_F(DirTest, NothingFound) {
    EXPECT_NE(run("dir *.xyz").find("File not found\n"), std::string::npos);
    console_.screen.clear();
    EXPECT_EQ(run("dir nowhere\\*.*"), "File not found\n");
}

TEST_F(DirTest, BadArguments) {
    EXPECT_EQ(run("dir /x"), "Invalid switch - /X\n");
    console_.screen.clear();
    EXPECT_EQ(run("dir /pages"), "Invalid switch - /PAGES\n");
    console_.screen.clear();
    EXPECT_EQ(run("dir a.txt b.txt"), "Too many parameters - b.txt\n");
    console_.screen.clear();
    EXPECT_EQ(run("dir q:\\"), "Invalid drive\n");
}

TEST_F(DirTest, WideListingPutsNamesSideBySide) {
    std::string screen = run("dir /w");
    EXPECT_NE(screen.find("a.txt           B.TXT           noext           notes.txt.bak   "
                          "readme.doc\n[sub]\n"),
              std::string::npos)
        << screen;
}

TEST_F(DirTest, DriveCIsTheRoot) {
    console_.default_key = ' ';
    std::string screen = run("dir c:\\*.* /p");
    EXPECT_EQ(screen.find("\n Directory of C:\\\n\n"), 0u) << screen;
    std::vector<std::string> names = listed_names(screen);
    EXPECT_NE(std::find(names.begin(), names.end(), "tmp"), names.end()) << screen;
}

TEST_F(DirTest, DiskDrivesAreNotReady) {
    // Retry asks again; other keys are ignored; Abort gives up.
    console_.keys = {'r', 'x', 'A'};
    std::string screen = run("dir a:\\*.* /p");
    EXPECT_EQ(screen,
              "\nNot ready reading drive A\nAbort, Retry, Fail?r\n"
              "\nNot ready reading drive A\nAbort, Retry, Fail?a\n");
    console_.screen.clear();
    console_.keys = {'f'};
    EXPECT_EQ(run("dir b:"), "\nNot ready reading drive B\nAbort, Retry, Fail?f\n");
    EXPECT_TRUE(console_.keys.empty());
}

TEST_F(DirTest, ControlCharactersInNamesAreShownAsQuestionMarks) {
    make_file("bad\nname.txt", "");
    make_dir("odd\tdir");
    EXPECT_EQ(listed_names(run("dir bad*")), std::vector<std::string>{"bad?name.txt"});
    console_.screen.clear();
    EXPECT_NE(run("tree").find("odd?dir\n"), std::string::npos) << console_.screen;
}

class DirPagingTest : public DirTest {
  protected:
    void SetUp() override {
        DirTest::SetUp();
        for (int i = 0; i < 60; ++i) make_file("file" + std::to_string(100 + i) + ".dat", "x");
    }
};

TEST_F(DirPagingTest, PausesEachScreenfulWithItsPrompt) {
    console_.default_key = ' ';
    std::string screen = run("dir *.dat /p");
    // 3 heading rows + 60 files + 2 total rows = 65 rows; 24 rows per page: 2 pauses.
    ASSERT_EQ(console_.key_reads.size(), 2u) << screen;
    EXPECT_EQ(count_of(screen, "Press any key to continue . . .\n"), 2);
    std::string first_page = screen.substr(0, console_.key_reads[0]);
    EXPECT_EQ(count_of(first_page, "\n"), 24);
    EXPECT_EQ(first_page.substr(first_page.size() - 31), "Press any key to continue . . .");
    EXPECT_EQ(listed_names(screen).size(), 60u);
    EXPECT_NE(screen.find("60 File(s)"), std::string::npos);
}

TEST_F(DirPagingTest, EscAtThePromptEndsTheListing) {
    console_.keys = {27};
    std::string screen = run("dir *.dat /p");
    EXPECT_EQ(console_.key_reads.size(), 1u);
    EXPECT_EQ(listed_names(screen).size(), 21u);
    EXPECT_EQ(screen.find("File(s)"), std::string::npos);
}

TEST_F(DirPagingTest, NoPausesWithoutTheSwitch) {
    run("dir *.dat");
    EXPECT_TRUE(console_.key_reads.empty());
}

TEST_F(DirPagingTest, DirThroughMorePagesWithMoresPrompt) {
    console_.default_key = ' ';
    std::string screen = run("dir *.dat | more");
    EXPECT_EQ(console_.key_reads.size(), 2u);
    EXPECT_EQ(count_of(screen, "-- More --\n"), 2);
    EXPECT_EQ(listed_names(screen).size(), 60u);
}

class TreeTest : public DirTest {};

TEST_F(TreeTest, DrawsTheDirectoriesBelowTheCurrentOne) {
    make_dir("sub/deep/deeper");
    make_dir("Alpha");
    make_dir("zeta");
    std::string expected = "Directory PATH listing\n" + dos_form(dir_) +
                           "\n"
                           "├───Alpha\n"
                           "├───sub\n"
                           "│   └───deep\n"
                           "│       └───deeper\n"
                           "└───zeta\n";
    EXPECT_EQ(run("tree"), expected);
}

TEST_F(TreeTest, FilesAndAsciiSwitches) {
    make_dir("sub/deep");
    std::string expected = "Directory PATH listing\n" + dos_form(dir_ + "/sub") +
                           "\n"
                           "|   inner.txt\n"
                           "|\n"
                           "\\---deep\n";
    EXPECT_EQ(run("tree sub /f /a"), expected);
}

TEST_F(TreeTest, LinksAreNotFollowed) {
    ASSERT_EQ(symlink(".", (dir_ + "/sub/loop").c_str()), 0);
    std::string screen = run("tree");
    EXPECT_EQ(screen, "Directory PATH listing\n" + dos_form(dir_) + "\n└───sub\n");
}

TEST_F(TreeTest, NoSubdirectoriesAndBadPaths) {
    EXPECT_EQ(run("tree sub"),
              "Directory PATH listing\n" + dos_form(dir_ + "/sub") + "\nNo subdirectories exist\n");
    console_.screen.clear();
    EXPECT_EQ(run("tree nowhere"), "Invalid path - NOWHERE\n");
    console_.screen.clear();
    EXPECT_EQ(run("tree /q"), "Invalid switch - /Q\n");
}

TEST_F(TreeTest, TreeThroughMorePagesTheTree) {
    for (int i = 0; i < 30; ++i) make_dir("d" + std::to_string(10 + i));
    console_.keys = {' '};
    std::string screen = run("tree | more");
    // 2 heading rows + 31 directories = 33 rows: one pause after 24.
    EXPECT_EQ(console_.key_reads.size(), 1u);
    std::string first_page = screen.substr(0, console_.key_reads[0]);
    EXPECT_EQ(count_of(first_page, "\n"), 24);
    EXPECT_EQ(first_page.substr(first_page.size() - 10), "-- More --");
    EXPECT_NE(screen.find("└───sub\n"), std::string::npos);
}

TEST_F(TreeTest, MoreShowsAFileAndNothingWithoutInput) {
    make_file("poem.txt", "line one\r\nline\ttwo");
    EXPECT_EQ(run("more POEM.TXT"), "line one\nline    two\n");
    console_.screen.clear();
    EXPECT_EQ(run("more"), "");
    EXPECT_EQ(run("more missing.txt"), "File not found - MISSING.TXT\n");
}

}  // namespace
}  // namespace corvane
