/*
 * Checks how slot lines become bindings plus messages for the user, first with values in memory,
 * then through a file on disk. The ReadSlotFile tests work in a temporary current directory and,
 * where they need one, put Slots.dat there before the read. Two outcomes are kept apart
 * throughout: a bad line costs that line, while a file refused as a whole gives one message and no
 * bindings.
 */
#include "corvane/shell/slot_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "corvane/shell/tests/temp_directory.h"

namespace corvane::shell {
namespace {

// One input text with the full list of messages it must give. The list is compared whole, so an
// extra message or another order fails the case.
struct LineCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> problems;  // as the user reads them
    int bindings;                       // lines that were kept
};

// Each bad line is skipped with its own message; the good lines around it are kept.
TEST(SlotFile, BadLinesAreSkippedWithTheirLineAndReason) {
    const std::string ok = "52 | Fine | echo fine\n";
    const std::vector<LineCase> cases = {
        {"no menu item",
         ok + "50 | Fifty | echo 50\n",
         {"Slots.dat line 2 skipped: there is no menu item with code 50"},
         1},
        {"beyond the menus",
         "130 | Far | echo far\n" + ok,
         {"Slots.dat line 1 skipped: there is no menu item with code 130"},
         1},
        {"zero",
         "0 | Zero | echo 0\n",
         {"Slots.dat line 1 skipped: there is no menu item with code 0"},
         0},
        {"another item's code",
         ok + "23 | Mine | echo mine\n",
         {"Slots.dat line 2 skipped: code 23 is the item Show Dos Version, not a slot"},
         1},
        {"the Opts slots are not program slots",
         "102 | Ram | echo ram\n",
         {"Slots.dat line 1 skipped: code 102 is the item Option 38 Case 102, not a slot"},
         0},
        {"code not a number",
         "5x | Five | echo 5\n",
         {"Slots.dat line 1 skipped: the code is not a number"},
         0},
        {"empty code",
         " | Nothing | echo\n",
         {"Slots.dat line 1 skipped: the code is not a number"},
         0},
        {"no bars",
         ok + "53 echo hello\n",
         {"Slots.dat line 2 skipped: not CODE | LABEL | COMMAND LINE"},
         1},
        {"one bar",
         "53 | echo hello\n",
         {"Slots.dat line 1 skipped: not CODE | LABEL | COMMAND LINE"},
         0},
        {"missing command",
         "53 | Hello |   \n",
         {"Slots.dat line 1 skipped: no command line after the second |"},
         0},
        {"empty label",
         "53 |  | echo hello\n",
         {"Slots.dat line 1 skipped: the label is empty"},
         0},
        {"control character in the label",
         "53 | Bell\a | echo hello\n",
         {"Slots.dat line 1 skipped: the label holds a control character"},
         0},
        {"escape sequence in the label",
         "53 | \x1b[31mRed | echo red\n",
         {"Slots.dat line 1 skipped: the label holds a control character"},
         0},
        {"tab inside the label",
         "53 | Tab\there | echo tab\n",
         {"Slots.dat line 1 skipped: the label holds a control character"},
         0},
        {"a line of 100 KB",
         ok + "53 | Big | echo " + std::string(100 * 1024, 'x') + "\n" + ok.substr(0, 1) +
             "4 | After | echo after\n",
         {"Slots.dat line 2 skipped: longer than 1024 bytes"},
         2},
        {"a code bound twice",
         ok + "\n52 | Again | echo again\n",
         {"Slots.dat line 3 skipped: code 52 is bound already on line 1"},
         1},
        {"not a text file",
         ok + std::string("53 | Zero | echo \0 zero\n", 24),
         {"Slots.dat skipped: not a text file (a zero byte on line 2)"},
         0},
    };
    for (const LineCase& c : cases) {
        SlotFile file = ParseSlotFile(c.bytes, "Slots.dat");
        EXPECT_EQ(file.problems, c.problems) << c.what;
        EXPECT_EQ(static_cast<int>(file.bindings.size()), c.bindings) << c.what;
    }
}

TEST(SlotFile, LinesAsAPersonWritesThem) {
    // CR LF and bare LF are mixed, and the last line has no line end. Blanks around a field are
    // dropped: "  51|Today|date  " with its CR gives 51, "Today" and "date". A # after blanks
    // still begins a comment.
    const std::string bytes =
        "# my programs\r\n"
        "\n"
        "   # an indented comment | with | bars\n"
        "  51|Today|date  \r\n"
        "\t99 |  Disk use   | du -s . | sort -n\n"
        "61 | Größe | ls\n"
        "62 | Last line | echo no line end";
    SlotFile file = ParseSlotFile(bytes, "Slots.dat");
    EXPECT_TRUE(file.problems.empty());
    ASSERT_EQ(file.bindings.size(), 4u);
    EXPECT_EQ(file.bindings[0].code, 51);
    EXPECT_EQ(file.bindings[0].label, "Today");
    EXPECT_EQ(file.bindings[0].command, "date");
    EXPECT_EQ(file.bindings[1].code, 99);
    EXPECT_EQ(file.bindings[1].label, "Disk use");
    EXPECT_EQ(file.bindings[1].command, "du -s . | sort -n");  // bars after the second stay
    EXPECT_EQ(file.bindings[2].label, "Größe");
    EXPECT_EQ(file.bindings[3].command, "echo no line end");
    // Find returns a pointer to the element inside bindings, not to a copy, and null for an
    // unbound code.
    EXPECT_EQ(file.Find(62), &file.bindings[3]);
    EXPECT_EQ(file.Find(52), nullptr);
}

TEST(SlotFile, SafetyOfOwnerAndPermissions) {
    // Owner and user are uids. The mode is a whole st_mode: 0100644 is the regular-file type
    // 0100000 with permissions 0644. An empty problem means the file is accepted.
    struct Case {
        unsigned owner, mode, user;
        std::string problem;
    };
    // Group write (020 in 0664) and write for others (02 in 0646) are each refused, even when root
    // owns the file. In the last row the user is root, and a file of uid 1001 is still refused.
    const std::vector<Case> cases = {
        {1000, 0100644, 1000, ""},
        {1000, 0100600, 1000, ""},
        {0, 0100644, 1000, ""},  // root's file, as in a system-wide setup
        {1000, 0100664, 1000, "writable by group or others (chmod go-w Slots.dat)"},
        {1000, 0100646, 1000, "writable by group or others (chmod go-w Slots.dat)"},
        {0, 0100666, 1000, "writable by group or others (chmod go-w Slots.dat)"},
        {1001, 0100644, 1000, "owned by another user (uid 1001)"},
        {1001, 0100644, 0, "owned by another user (uid 1001)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotFileSafetyProblem("Slots.dat", c.owner, c.mode, c.user), c.problem)
            << c.owner << " " << std::oct << c.mode << " " << std::dec << c.user;
}

// The example that is installed with the documentation binds every line it shows.
TEST(SlotFile, TheInstalledExampleIsClean) {
    SlotFile file = ParseSlotFile(ReadBytes(CORVANE_EXAMPLE_SLOTS), "Slots.dat");
    // The text after << is evaluated only on failure, when the list has a first element, so
    // front() never meets an empty list.
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    EXPECT_EQ(file.bindings.size(), 5u);
}

class SlotFileOnDisk : public ::testing::Test {
  protected:
    TempDirectory dir_;
};

TEST_F(SlotFileOnDisk, MissingFileBindsNothingAndSaysNothing) {
    // The directory is still empty here. Having no file is a normal state, unlike a file that
    // exists but cannot be opened, which must be reported.
    SlotFile file = ReadSlotFile("Slots.dat");
    EXPECT_TRUE(file.bindings.empty());
    EXPECT_TRUE(file.problems.empty());
}

TEST_F(SlotFileOnDisk, FilesThatCannotBeUsedAreSkippedWhole) {
    const std::string good = "52 | Fine | echo fine\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"group-writable",
         [&] {
             WriteBytes("Slots.dat", good);
             // The mode a new file gets depends on the umask of the process, so chmod sets the
             // wanted bits outright.
             chmod("Slots.dat", 0664);
         },
         "Slots.dat skipped: writable by group or others (chmod go-w Slots.dat)"},
        {"world-writable",
         [&] {
             WriteBytes("Slots.dat", good);
             // 0606 gives the group no access, so here the write bit of others alone must cause
             // the refusal.
             chmod("Slots.dat", 0606);
         },
         "Slots.dat skipped: writable by group or others (chmod go-w Slots.dat)"},
        {"a directory", [] { std::filesystem::create_directory("Slots.dat"); },
         "Slots.dat skipped: not a regular file"},
        {"a FIFO (reading it must not wait)", [] { mkfifo("Slots.dat", 0600); },
         "Slots.dat skipped: not a regular file"},
        // A regular file of this process that no read can take bytes from.
        {"a file whose reading fails",
         [] { std::filesystem::create_symlink("/proc/self/mem", "Slots.dat"); },
         "Slots.dat skipped: cannot be read (Input/output error)"},
        {"larger than 1 MB",
         [&] {
             // The good line's 22 bytes come on top of 1048576, just past the limit. That line
             // would bind by itself, so empty bindings show the whole file was refused.
             WriteBytes("Slots.dat", good + std::string(1024 * 1024, '#'));
             // Without this, a umask that lets the group write could bring up the permission
             // message instead.
             chmod("Slots.dat", 0644);
         },
         "Slots.dat skipped: larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        // Clears whatever the previous case left, be it file, directory or FIFO; of a symbolic
        // link it removes the link, not the target.
        std::filesystem::remove_all("Slots.dat");
        c.make();
        SlotFile file = ReadSlotFile("Slots.dat");
        EXPECT_EQ(file.problems, std::vector<std::string>{c.problem}) << c.what;
        EXPECT_TRUE(file.bindings.empty()) << c.what;
    }
}

TEST_F(SlotFileOnDisk, OwnFileWithoutWriteForOthersIsRead) {
    // The second line is bad on purpose: messages about single lines must come through
    // ReadSlotFile too, beside the binding that was kept.
    WriteBytes("Slots.dat", "52 | Fine | echo fine\n53 | | echo\n");
    chmod("Slots.dat", 0644);
    SlotFile file = ReadSlotFile("Slots.dat");
    ASSERT_EQ(file.bindings.size(), 1u);
    EXPECT_EQ(file.bindings[0].command, "echo fine");
    EXPECT_EQ(file.problems,
              std::vector<std::string>{"Slots.dat line 2 skipped: the label is empty"});
}

// Only root can give a file to another user.
TEST_F(SlotFileOnDisk, AnotherUsersFileIsNotRun) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file away";
    WriteBytes("Slots.dat", "52 | Fine | echo fine\n");
    chmod("Slots.dat", 0644);
    // If the file stayed root's, the read below would be testing an acceptable owner, so a failed
    // chown ends the test here.
    ASSERT_EQ(chown("Slots.dat", 4321, 4321), 0);
    SlotFile file = ReadSlotFile("Slots.dat");
    EXPECT_EQ(file.problems,
              std::vector<std::string>{"Slots.dat skipped: owned by another user (uid 4321)"});
    EXPECT_TRUE(file.bindings.empty());
}

TEST_F(SlotFileOnDisk, UnreadableFileIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteBytes("Slots.dat", "52 | Fine | echo fine\n");
    // 0200 lets the owner write and nobody read. Group and others cannot write, so the expected
    // message is about reading, not about permissions to write.
    chmod("Slots.dat", 0200);
    SlotFile file = ReadSlotFile("Slots.dat");
    EXPECT_EQ(file.problems,
              std::vector<std::string>{"Slots.dat skipped: cannot be read (Permission denied)"});
    EXPECT_TRUE(file.bindings.empty());
}

}  // namespace
}  // namespace corvane::shell
