// DIR, TREE and MORE on a temporary directory: wildcards, /W, /P paging through the fake
// console, drives, errors, the tree drawing and paged pipes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "corvane/platform/command_shell/command_shell.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/tests/shell_fakes.h"

namespace corvane::command_shell {
namespace {

// Checks DIR, TREE and MORE by running command lines on a small known directory and taking the
// screen text apart. The fake console plays the keys: queued keys are used first, and defaultKey
// answers where the number of pauses is not fixed. Its keyReads holds the length of the screen
// text at each key read, so cutting the text there gives what was visible during a pause. Run
// leaves earlier output on the screen, so tests clear it between commands when they compare the
// whole text.
int CountOf(const std::string& text, const std::string& piece) {
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// The names DIR listed: the last word of each line with a date.
std::vector<std::string> ListedNames(const std::string& screen) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < screen.size()) {
        size_t end = screen.find('\n', start);
        if (end == std::string::npos) end = screen.size();
        std::string line = screen.substr(start, end - start);
        // A listing row begins with a date such as 12-21-2026, with dashes at positions 2 and 5,
        // and its name starts at column 36. Headings, totals and prompts fail this check.
        if (line.size() > 36 && line[2] == '-' && line[5] == '-') names.push_back(line.substr(36));
        start = end + 1;
    }
    return names;
}

class DirTest : public TempDirTest {
  protected:
    // The sizes matter to the totals below: the five visible files hold 5 + 10 + 1 + 0 + 3 = 19
    // bytes. The hidden file must stay out of ordinary listings.
    void SetUp() override {
        TempDirTest::SetUp();
        MakeFile("a.txt", "12345");
        MakeFile("B.TXT", "1234567890");
        MakeFile("notes.txt.bak", "x");
        MakeFile("readme.doc", "");
        MakeFile("noext", "abc");
        MakeFile(".hidden.txt", "secret");
        MakeDir("sub");
        MakeFile("sub/inner.txt", "inner");
    }

    std::string Run(const std::string& line) {
        CommandShell shell(console_, host_);
        shell.Run(line);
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
    // Order counts as well as content: names are sorted ignoring case. "*." selects names without
    // an extension, while "*.*" takes those too. A name starting with a dot is listed only when
    // the pattern starts with one, and "c:*.doc" stays in the current directory.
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
        EXPECT_EQ(ListedNames(Run(c.line)), c.names) << c.line << "\n" << console_.screen;
    }
}

TEST_F(DirTest, ListsSizesTotalsAndTheDirectory) {
    std::string screen = Run("dir *.txt");
    EXPECT_EQ(screen.find("\n Directory of " + DosForm(dir_) + "\n\n"), 0u) << screen;
    EXPECT_NE(screen.find("                 5 a.txt\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("                10 B.TXT\n"), std::string::npos) << screen;
    // The two matching files give 5 + 10 = 15 bytes; the free space is the fixed figure of the
    // fake host.
    EXPECT_NE(screen.find("               2 File(s)             15 bytes\n"
                          "               0 Dir(s)       1,234,567 bytes free\n"),
              std::string::npos)
        << screen;
    // With a wildcard the directory itself is listed; a plain "dir sub" would list what is in it.
    std::string withDir = Run("dir s*");
    EXPECT_NE(withDir.find("    <DIR>          sub\n"), std::string::npos) << withDir;
}

TEST_F(DirTest, LinksShowAsWhatTheyLeadTo) {
    // The targets are relative, so they are resolved from the directory that holds the links.
    ASSERT_EQ(symlink("sub", (dir_ + "/linked").c_str()), 0);
    ASSERT_EQ(symlink("B.TXT", (dir_ + "/copy.txt").c_str()), 0);
    std::string screen = Run("dir");
    EXPECT_NE(screen.find("    <DIR>          linked\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("                10 copy.txt\n"), std::string::npos) << screen;
    // The linked file adds its target's 10 bytes to the 19 of the others, and the linked directory
    // counts as a second directory.
    EXPECT_NE(screen.find("               6 File(s)             29 bytes\n"
                          "               2 Dir(s)"),
              std::string::npos)
        << screen;
}

TEST_F(DirTest, NothingFound) {
    // An existing directory still gets its heading, so the message is only searched for; a missing
    // directory gives the message alone.
    EXPECT_NE(Run("dir *.xyz").find("File not found\n"), std::string::npos);
    console_.screen.clear();
    EXPECT_EQ(Run("dir nowhere\\*.*"), "File not found\n");
}

TEST_F(DirTest, BadArguments) {
    EXPECT_EQ(Run("dir /x"), "Invalid switch - /X\n");
    console_.screen.clear();
    // A longer word that begins with a valid switch letter must not be taken for /P.
    EXPECT_EQ(Run("dir /pages"), "Invalid switch - /PAGES\n");
    console_.screen.clear();
    EXPECT_EQ(Run("dir a.txt b.txt"), "Too many parameters - b.txt\n");
    console_.screen.clear();
    EXPECT_EQ(Run("dir q:\\"), "Invalid drive\n");
}

TEST_F(DirTest, WideListingPutsNamesSideBySide) {
    std::string screen = Run("dir /w");
    // Each name is padded to 16 characters, five to a row. The last one in a row has no padding,
    // and directories stand in brackets.
    EXPECT_NE(screen.find("a.txt           B.TXT           noext           notes.txt.bak   "
                          "readme.doc\n[sub]\n"),
              std::string::npos)
        << screen;
}

TEST_F(DirTest, DriveCIsTheRoot) {
    // The length of the real root directory is unknown, so every pause is answered with a blank.
    console_.defaultKey = ' ';
    std::string screen = Run("dir c:\\*.* /p");
    EXPECT_EQ(screen.find("\n Directory of C:\\\n\n"), 0u) << screen;
    std::vector<std::string> names = ListedNames(screen);
    EXPECT_NE(std::find(names.begin(), names.end(), "tmp"), names.end()) << screen;
}

TEST_F(DirTest, DiskDrivesAreNotReady) {
    // Retry asks again; other keys are ignored; Abort gives up.
    console_.keys = {'r', 'x', 'A'};
    std::string screen = Run("dir a:\\*.* /p");
    // The ignored x leaves no trace on the screen, and the capital A is shown in lower case.
    EXPECT_EQ(screen,
              "\nNot ready reading drive A\nAbort, Retry, Fail?r\n"
              "\nNot ready reading drive A\nAbort, Retry, Fail?a\n");
    console_.screen.clear();
    console_.keys = {'f'};
    EXPECT_EQ(Run("dir b:"), "\nNot ready reading drive B\nAbort, Retry, Fail?f\n");
    EXPECT_TRUE(console_.keys.empty());
}

TEST_F(DirTest, ControlCharactersInNamesAreShownAsQuestionMarks) {
    MakeFile("bad\nname.txt", "");
    MakeDir("odd\tdir");
    // A raw newline in a name would split its row in two, so the row could no longer be read back
    // as one name.
    EXPECT_EQ(ListedNames(Run("dir bad*")), std::vector<std::string>{"bad?name.txt"});
    console_.screen.clear();
    EXPECT_NE(Run("tree").find("odd?dir\n"), std::string::npos) << console_.screen;
}

class DirPagingTest : public DirTest {
  protected:
    void SetUp() override {
        DirTest::SetUp();
        // Numbers from 100 to 159 all have three digits, so the names have equal width, and
        // "*.dat" selects none of the files made by the base class.
        for (int i = 0; i < 60; ++i) MakeFile("file" + std::to_string(100 + i) + ".dat", "x");
    }
};

TEST_F(DirPagingTest, PausesEachScreenfulWithItsPrompt) {
    console_.defaultKey = ' ';
    std::string screen = Run("dir *.dat /p");
    // 3 heading rows + 60 files + 2 total rows = 65 rows; 24 rows per page: 2 pauses.
    ASSERT_EQ(console_.keyReads.size(), 2u) << screen;
    EXPECT_EQ(CountOf(screen, "Press any key to continue . . .\n"), 2);
    // This is the text on the screen when the first key was awaited: 24 full rows and the prompt,
    // whose newline follows only after the key.
    std::string firstPage = screen.substr(0, console_.keyReads[0]);
    EXPECT_EQ(CountOf(firstPage, "\n"), 24);
    EXPECT_EQ(firstPage.substr(firstPage.size() - 31), "Press any key to continue . . .");
    EXPECT_EQ(ListedNames(screen).size(), 60u);
    EXPECT_NE(screen.find("60 File(s)"), std::string::npos);
}

TEST_F(DirPagingTest, EscAtThePromptEndsTheListing) {
    console_.keys = {27};
    std::string screen = Run("dir *.dat /p");
    EXPECT_EQ(console_.keyReads.size(), 1u);
    // The first page has 24 rows, 3 of them heading, which leaves 21 names; the totals are not
    // shown after Esc.
    EXPECT_EQ(ListedNames(screen).size(), 21u);
    EXPECT_EQ(screen.find("File(s)"), std::string::npos);
}

TEST_F(DirPagingTest, NoPausesWithoutTheSwitch) {
    Run("dir *.dat");
    EXPECT_TRUE(console_.keyReads.empty());
}

TEST_F(DirPagingTest, DirThroughMorePagesWithMoresPrompt) {
    console_.defaultKey = ' ';
    std::string screen = Run("dir *.dat | more");
    // MORE counts the same 65 rows and so pauses twice too, but with its own prompt.
    EXPECT_EQ(console_.keyReads.size(), 2u);
    EXPECT_EQ(CountOf(screen, "-- More --\n"), 2);
    EXPECT_EQ(ListedNames(screen).size(), 60u);
}

class TreeTest : public DirTest {};

TEST_F(TreeTest, DrawsTheDirectoriesBelowTheCurrentOne) {
    MakeDir("sub/deep/deeper");
    MakeDir("Alpha");
    MakeDir("zeta");
    // The bar runs on below sub because zeta still follows; below deep, the last entry at its
    // level, there are only blanks. Files are not drawn without /F.
    std::string expected = "Directory PATH listing\n" + DosForm(dir_) +
                           "\n"
                           "├───Alpha\n"
                           "├───sub\n"
                           "│   └───deep\n"
                           "│       └───deeper\n"
                           "└───zeta\n";
    EXPECT_EQ(Run("tree"), expected);
}

TEST_F(TreeTest, FilesAndAsciiSwitches) {
    MakeDir("sub/deep");
    // Files come before the directories, with a bar line between the two groups, and /A replaces
    // the line-drawing characters.
    std::string expected = "Directory PATH listing\n" + DosForm(dir_ + "/sub") +
                           "\n"
                           "|   inner.txt\n"
                           "|\n"
                           "\\---deep\n";
    EXPECT_EQ(Run("tree sub /f /a"), expected);
}

TEST_F(TreeTest, LinksAreNotFollowed) {
    // The link leads back to sub itself, so following it would never end. It is not drawn either.
    ASSERT_EQ(symlink(".", (dir_ + "/sub/loop").c_str()), 0);
    std::string screen = Run("tree");
    EXPECT_EQ(screen, "Directory PATH listing\n" + DosForm(dir_) + "\n└───sub\n");
}

TEST_F(TreeTest, NoSubdirectoriesAndBadPaths) {
    EXPECT_EQ(Run("tree sub"),
              "Directory PATH listing\n" + DosForm(dir_ + "/sub") + "\nNo subdirectories exist\n");
    console_.screen.clear();
    EXPECT_EQ(Run("tree nowhere"), "Invalid path - NOWHERE\n");
    console_.screen.clear();
    EXPECT_EQ(Run("tree /q"), "Invalid switch - /Q\n");
}

TEST_F(TreeTest, TreeThroughMorePagesTheTree) {
    // Thirty directories d10 to d39 and sub make 31, and sub sorts last, so finding it below
    // proves that the second page was shown.
    for (int i = 0; i < 30; ++i) MakeDir("d" + std::to_string(10 + i));
    console_.keys = {' '};
    std::string screen = Run("tree | more");
    // 2 heading rows + 31 directories = 33 rows: one pause after 24.
    EXPECT_EQ(console_.keyReads.size(), 1u);
    std::string firstPage = screen.substr(0, console_.keyReads[0]);
    EXPECT_EQ(CountOf(firstPage, "\n"), 24);
    EXPECT_EQ(firstPage.substr(firstPage.size() - 10), "-- More --");
    EXPECT_NE(screen.find("└───sub\n"), std::string::npos);
}

TEST_F(TreeTest, MoreShowsAFileAndNothingWithoutInput) {
    // One file covers three clean-ups: the carriage return goes, the tab after "line" fills up to
    // column 8 with four blanks, and the missing last newline is added. The name is given in
    // capitals to check the lookup as well.
    MakeFile("poem.txt", "line one\r\nline\ttwo");
    EXPECT_EQ(Run("more POEM.TXT"), "line one\nline    two\n");
    console_.screen.clear();
    EXPECT_EQ(Run("more"), "");
    EXPECT_EQ(Run("more missing.txt"), "File not found - MISSING.TXT\n");
}

}  // namespace
}  // namespace corvane::command_shell
