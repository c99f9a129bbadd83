// The built-ins a person types at the prompt, one table row per case: the command line,
// the files before, the keys that answer its questions, what it shows, and the files after.
// The expected texts are DOS's forms, written out by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "corvane/platform/command_shell/command_shell.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/tests/shell_fakes.h"

namespace corvane::command_shell {
namespace {

// Relative path -> content; a name ending in '/' is a directory.
using Files = std::map<std::string, std::string>;

// One run of one command line. The directory is emptied and filled from `before`, a new shell runs
// `line`, and then the screen, the directory and the key queue are all compared. Rows depend on no
// files of earlier rows, so they can be added, moved or removed freely.
struct Row {
    const char* line;
    // Stored by value, so a row built from kTwoTexts holds its own copy.
    Files before;
    // Key codes in the order they are read. Besides letters the rows use 3 (Ctrl-C) and 27
    // (Escape): at DEL /P, 3 shows as "n" and the file stays; at Abort, Retry, Fail, 27 shows as
    // "a".
    std::vector<int> keys;
    // Compared for equality, not searched, so it must hold the questions, the echoed answers and
    // the line ends as well as the messages.
    const char* screen;  // "{D}" stands for the DOS form of the test's directory
    // Because empty means unchanged, a row cannot say that the directory ends up empty. A row that
    // deletes therefore keeps at least one entry: "rd sub" has a.txt beside the directory for
    // this.
    Files after;         // `before` when empty
};

// Two names match *.txt and one does not, so a wildcard that takes too much shows up: after "erase
// *.TXT" just c.doc must be left. It has to be defined above kRows, which copies it while the
// file's globals are initialised from top to bottom.
const Files kTwoTexts = {{"a.txt", "alpha\n"}, {"b.txt", "beta\n"}, {"c.doc", "doc\n"}};

// Some rows carry more than one check. In "copy a.txt b.txt" with keys x and N, x is no answer and
// leaves no echo, N is echoed as "n", and the count is 0. "copy *.txt all.dat" joins "1\n" and
// "2\n" into one file, so two names are listed but 1 is counted. In "type tab.txt" the tab after
// "a" becomes seven blanks, up to column 8, the bell is dropped and a line end is added. The row
// with $(touch pwned) must leave no new file, which would show that the name had been run as shell
// text.
const Row kRows[] = {
    // TYPE
    {"type a.txt", kTwoTexts, {}, "alpha\n", {}},
    {"TYPE A.TXT", kTwoTexts, {}, "alpha\n", {}},
    {"type tab.txt", {{"tab.txt", "a\tb\x07"}}, {}, "a       b\n", {}},
    {"type a.txt | sort", {{"a.txt", "b\na\n"}}, {}, "a\nb\n", {}},
    {"type nope.txt", {}, {}, "File not found - NOPE.TXT\n", {}},
    {"type sub", {{"sub/", ""}}, {}, "Access denied\n", {}},
    {"type *.txt", kTwoTexts, {}, "Invalid filename or file not found\n", {}},
    {"type", {}, {}, "Required parameter missing\n", {}},
    {"type a.txt b.txt", kTwoTexts, {}, "Too many parameters - b.txt\n", {}},
    {"type a.txt /x", kTwoTexts, {}, "Invalid switch - /X\n", {}},
    {"type a:x.txt", {}, {'a'}, "\nNot ready reading drive A\nAbort, Retry, Fail?a\n", {}},
    {"type \"$(touch pwned)\"", {}, {}, "File not found - $(TOUCH PWNED)\n", {}},
    {"type /?",
     {},
     {},
     "Displays the contents of a text file.\n\nTYPE [drive:][path]filename\n",
     {}},
    // COPY
    {"copy a.txt d.txt",
     kTwoTexts,
     {},
     "        1 file(s) copied\n",
     {{"a.txt", "alpha\n"}, {"b.txt", "beta\n"}, {"c.doc", "doc\n"}, {"d.txt", "alpha\n"}}},
    {"copy A.TXT sub",
     {{"a.txt", "1"}, {"sub/", ""}},
     {},
     "        1 file(s) copied\n",
     {{"a.txt", "1"}, {"sub/", ""}, {"sub/a.txt", "1"}}},
    {"copy *.txt sub\\",
     {{"a.txt", "1"}, {"b.txt", "2"}, {"c.doc", "3"}, {"sub/", ""}},
     {},
     "a.txt\nb.txt\n        2 file(s) copied\n",
     {{"a.txt", "1"},
      {"b.txt", "2"},
      {"c.doc", "3"},
      {"sub/", ""},
      {"sub/a.txt", "1"},
      {"sub/b.txt", "2"}}},
    {"copy *.txt *.bak",
     {{"a.txt", "1"}, {"b.txt", "2"}},
     {},
     "a.txt\nb.txt\n        2 file(s) copied\n",
     {{"a.txt", "1"}, {"b.txt", "2"}, {"a.bak", "1"}, {"b.bak", "2"}}},
    {"copy *.txt all.dat",
     {{"a.txt", "1\n"}, {"b.txt", "2\n"}},
     {},
     "a.txt\nb.txt\n        1 file(s) copied\n",
     {{"a.txt", "1\n"}, {"b.txt", "2\n"}, {"all.dat", "1\n2\n"}}},
    {"copy sub new",
     {{"sub/", ""}, {"sub/x", "X"}, {"new/", ""}},
     {},
     "x\n        1 file(s) copied\n",
     {{"sub/", ""}, {"sub/x", "X"}, {"new/", ""}, {"new/x", "X"}}},
    {"copy a.txt b.txt",
     kTwoTexts,
     {'x', 'N'},
     "Overwrite b.txt (Yes/No/All)?n\n        0 file(s) copied\n",
     {}},
    {"copy a.txt b.txt",
     kTwoTexts,
     {'y'},
     "Overwrite b.txt (Yes/No/All)?y\n        1 file(s) copied\n",
     {{"a.txt", "alpha\n"}, {"b.txt", "alpha\n"}, {"c.doc", "doc\n"}}},
    {"copy a.txt b.txt /y",
     kTwoTexts,
     {},
     "        1 file(s) copied\n",
     {{"a.txt", "alpha\n"}, {"b.txt", "alpha\n"}, {"c.doc", "doc\n"}}},
    {"copy *.txt sub",
     {{"a.txt", "1"}, {"b.txt", "2"}, {"sub/", ""}, {"sub/a.txt", "old"}, {"sub/b.txt", "old"}},
     {'a'},
     "a.txt\nOverwrite a.txt (Yes/No/All)?a\nb.txt\n        2 file(s) copied\n",
     {{"a.txt", "1"}, {"b.txt", "2"}, {"sub/", ""}, {"sub/a.txt", "1"}, {"sub/b.txt", "2"}}},
    {"copy a.txt a.txt",
     kTwoTexts,
     {},
     "File cannot be copied onto itself\n        0 file(s) copied\n",
     {}},
    {"copy a.txt",
     kTwoTexts,
     {},
     "File cannot be copied onto itself\n        0 file(s) copied\n",
     {}},
    {"copy a.* *.d",
     {{"a.txt", "1"}, {"a.d/", ""}},
     {},
     "a.txt\nAccess denied\n        0 file(s) copied\n",
     {}},
    {"copy a.txt nodir\\b.txt", kTwoTexts, {}, "Path not found\n        0 file(s) copied\n", {}},
    {"copy nope.txt x", {}, {}, "File not found - NOPE.TXT\n        0 file(s) copied\n", {}},
    {"copy", {}, {}, "Required parameter missing\n", {}},
    {"copy a.txt b.txt c.txt", kTwoTexts, {}, "Too many parameters - c.txt\n", {}},
    {"copy a.txt b:", kTwoTexts, {27}, "\nNot ready reading drive B\nAbort, Retry, Fail?a\n", {}},
    // DEL and ERASE
    {"del a.txt", kTwoTexts, {}, "", {{"b.txt", "beta\n"}, {"c.doc", "doc\n"}}},
    {"erase *.TXT", kTwoTexts, {}, "", {{"c.doc", "doc\n"}}},
    {"del \"a;b\"", {{"a;b", ""}, {"a", ""}, {"b", ""}}, {}, "", {{"a", ""}, {"b", ""}}},
    {"del *.*",
     kTwoTexts,
     {'n'},
     "All files in directory will be deleted! Are you sure (Y/N)?n\n",
     {}},
    {"del *.*",
     {{"a.txt", ""}, {"sub/", ""}, {".hidden", ""}},
     {'Y'},
     "All files in directory will be deleted! Are you sure (Y/N)?y\n",
     {{"sub/", ""}, {".hidden", ""}}},
    {"del sub",
     {{"sub/", ""}, {"sub/x", ""}, {"sub/y", ""}},
     {'y'},
     "All files in directory will be deleted! Are you sure (Y/N)?y\n",
     {{"sub/", ""}}},
    {"del *.* /?",
     kTwoTexts,
     {},
     "Deletes one or more files.\n\nDEL [drive:][path]filename [/P]\n"
     "ERASE [drive:][path]filename [/P]\n\n"
     "  [drive:][path]filename  Specifies the file(s) to delete (wildcards allowed).\n"
     "  /P                      Prompts for confirmation before deleting each file.\n",
     {}},
    {"del *.txt /p",
     kTwoTexts,
     {'y', 3},
     "{D}\\a.txt,    Delete (Y/N)?y\n{D}\\b.txt,    Delete (Y/N)?n\n",
     {{"b.txt", "beta\n"}, {"c.doc", "doc\n"}}},
    {"del nope.txt", kTwoTexts, {}, "File not found\n", {}},
    {"del nodir\\*.*", {}, {}, "File not found\n", {}},
    {"del", {}, {}, "Required parameter missing\n", {}},
    {"del a.txt /q", kTwoTexts, {}, "Invalid switch - /Q\n", {}},
    {"del c:\\proc\\self\\status", {}, {}, "Access denied\n", {}},
    // REN and RENAME
    {"ren a.txt d.txt",
     kTwoTexts,
     {},
     "",
     {{"d.txt", "alpha\n"}, {"b.txt", "beta\n"}, {"c.doc", "doc\n"}}},
    {"rename *.txt *.bak",
     kTwoTexts,
     {},
     "",
     {{"a.bak", "alpha\n"}, {"b.bak", "beta\n"}, {"c.doc", "doc\n"}}},
    {"ren a.txt A.TXT", {{"a.txt", "1"}}, {}, "", {{"A.TXT", "1"}}},
    {"ren a.txt b.txt", kTwoTexts, {}, "Duplicate file name or file not found\n", {}},
    {"ren nope.txt x", kTwoTexts, {}, "Duplicate file name or file not found\n", {}},
    {"ren a.txt sub\\d.txt", kTwoTexts, {}, "Invalid parameter - SUB\\D.TXT\n", {}},
    {"ren a.txt", kTwoTexts, {}, "Required parameter missing\n", {}},
    {"ren c:\\sys\\kernel\\uevent_seqnum x", {}, {}, "Access denied\n", {}},
    // MD and MKDIR
    {"md new", {}, {}, "", {{"new/", ""}}},
    {"mkdir sub\\NEW", {{"sub/", ""}}, {}, "", {{"sub/", ""}, {"sub/NEW/", ""}}},
    {"md sub", {{"sub/", ""}}, {}, "Unable to create directory\n", {}},
    {"md a\\b", {}, {}, "Unable to create directory\n", {}},
    {"md", {}, {}, "Required parameter missing\n", {}},
    {"md new /?", {}, {}, "Creates a directory.\n\nMKDIR [drive:]path\nMD [drive:]path\n", {}},
    // RD and RMDIR
    {"rd sub", {{"sub/", ""}, {"a.txt", ""}}, {}, "", {{"a.txt", ""}}},
    {"rmdir SUB\\deep", {{"sub/", ""}, {"sub/deep/", ""}}, {}, "", {{"sub/", ""}}},
    {"rd sub",
     {{"sub/", ""}, {"sub/x", ""}},
     {},
     "Invalid path, not directory,\nor directory not empty\n",
     {}},
    {"rd a.txt", kTwoTexts, {}, "Invalid path, not directory,\nor directory not empty\n", {}},
    {"rd nope", {}, {}, "Invalid path, not directory,\nor directory not empty\n", {}},
    {"rd .", {}, {}, "Attempt to remove current directory - .\n", {}},
    {"rd c:\\proc\\1", {}, {}, "Access denied\n", {}},
    {"rd", {}, {}, "Required parameter missing\n", {}},
    // CLS, ECHO, VER, VOL, SET, HELP
    {"cls", {}, {}, "<CLS>", {}},
    {"echo /?",
     {},
     {},
     "Displays messages, or turns the prompt on or off.\n\nECHO [ON | OFF]\nECHO [message]\n"
     "ECHO.\n\nType ECHO without parameters to display the current echo setting.\n",
     {}},
    {"ver", {}, {}, "\nLinux Version 6.1.0-test (x86_64)\n", {}},
    {"ver /r",
     {},
     {},
     "\nLinux Version 6.1.0-test (x86_64)\n"
     "Command interpreter: corvane's own; programs run through /bin/sh\n",
     {}},
    {"ver /x", {}, {}, "Invalid switch - /X\n", {}},
    {"vol", {}, {}, "\n Volume in drive C is TESTDISK\n Volume Serial Number is 1A2B-3C4D\n", {}},
    {"vol c:",
     {},
     {},
     "\n Volume in drive C is TESTDISK\n Volume Serial Number is 1A2B-3C4D\n",
     {}},
    {"vol a:", {}, {'f'}, "\nNot ready reading drive A\nAbort, Retry, Fail?f\n", {}},
    {"vol q:", {}, {}, "Invalid drive\n", {}},
    {"vol c:\\x", {}, {}, "Invalid parameter - C:\\X\n", {}},
    {"set =x", {}, {}, "Syntax error\n", {}},
    {"set nothing", {}, {}, "Syntax error\n", {}},
    {"help type",
     {},
     {},
     "Displays the contents of a text file.\n\nTYPE [drive:][path]filename\n",
     {}},
    {"help nosuch", {}, {}, "Help not available for this command\n", {}},
};

// Populate and Snapshot translate between a Files map and the real directory in both directions,
// so a test can state the files before and after in one notation and compare them with ==. The
// base class makes dir_ the current directory, which is why relative names in the command lines
// find these files.
class FileCommandsTest : public TempDirTest {
  protected:
    // The map is sorted, so "sub/" comes before "sub/x" and a directory is made before the files
    // in it. The content given for a directory is not used here, but it must be "" for a later
    // comparison with Snapshot to hold.
    void Populate(const Files& files) {
        for (const auto& [name, content] : files) {
            // back() needs a name of at least one character; an empty key in a row is not allowed.
            if (name.back() == '/') {
                MakeDir(name);
            } else {
                MakeFile(name, content);
            }
        }
    }

    // Walks the whole tree, names starting with a dot included, so a stray file at any depth makes
    // the comparison fail. The order of the walk does not matter, since the map sorts the names.
    Files Snapshot() const {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
            // Relative to dir_, because the rows cannot know the path of the temporary directory.
            std::string name = std::filesystem::relative(entry.path(), dir_).string();
            if (entry.is_directory()) {
                // The same slash and empty content that the rows write for a directory; without
                // the slash a directory could pass for an empty file.
                files[name + "/"] = "";
            } else {
                // Read as raw bytes up to the end of the stream, so line ends and control
                // characters count in the comparison.
                std::ifstream in(entry.path(), std::ios::binary);
                files[name] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return files;
    }

    // Empties the directory but leaves dir_ itself, which is the current directory of the process
    // and is filled again for the next row. One level of iteration is enough because remove_all
    // takes a subtree with it.
    void Clear() {
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            std::filesystem::remove_all(entry.path());
    }

    // What one run shows; `lines` answer the interactive session.
    std::string Run(const std::string& line, std::vector<std::string> lines = {}) {
        FakeConsole console;
        // The answers to ReadLine, in order. Callers that pass them give an empty `line` to get
        // the interactive session, and end the list with "exit".
        console.lines.assign(lines.begin(), lines.end());
        // A new shell for each call, so a SET or CD in one Run does not reach the next; the
        // environment test depends on this.
        CommandShell shell(console, host_);
        shell.Run(line);
        // Lines left over mean that the session ended before reading them all. The check does not
        // stop the test, so the screen is still returned for the caller's own checks.
        EXPECT_TRUE(console.lines.empty()) << line;
        return console.screen;
    }

    // For output that is long or holds the temporary path: the parts may stand anywhere and in any
    // order, and text around them is ignored. A failure prints the part and the whole screen.
    static void ExpectShown(const std::string& screen, const std::vector<std::string>& parts) {
        for (const std::string& part : parts)
            EXPECT_NE(screen.find(part), std::string::npos) << part << "\nin:\n" << screen;
    }

    // One host serves all the shells of a test. Its fixed facts keep the VER and VOL rows the same
    // on any machine.
    FakeHost host_;
};

// Puts the real directory into an expected text, since its name is known only when the test runs.
// Texts without {D} come back unchanged.
std::string WithDirectory(std::string text, const std::string& dosDir) {
    // The search goes on from the start of the text just inserted, so the loop ends only if dosDir
    // does not itself contain {D}.
    for (size_t at = text.find("{D}"); at != std::string::npos; at = text.find("{D}", at))
        text.replace(at, 3, dosDir);
    return text;
}

// Runs the whole table with checks that do not stop at a failure, so one wrong row does not hide
// the rows after it; the command line in the message tells which row failed.
TEST_F(FileCommandsTest, EveryBuiltInWithItsErrors) {
    for (const Row& row : kRows) {
        // Must come before Populate, as the files of the previous row are still there.
        Clear();
        Populate(row.before);
        FakeConsole console;
        // Queued before the run, because the shell asks its questions inside Run.
        console.keys.assign(row.keys.begin(), row.keys.end());
        CommandShell shell(console, host_);
        shell.Run(row.line);
        EXPECT_EQ(console.screen, WithDirectory(row.screen, DosForm(dir_))) << row.line;
        // The row's files are compared even when it expects an error, which shows that a refused
        // command changed nothing.
        EXPECT_EQ(Snapshot(), row.after.empty() ? row.before : row.after) << row.line;
        // A key left over means that an expected question was never asked, even if the screen
        // happens to match.
        EXPECT_TRUE(console.keys.empty()) << row.line << ": keys left unread";
    }
}

// The list of HELP names every built-in with what it does.
TEST_F(FileCommandsTest, HelpListsTheBuiltIns) {
    // Checks a sample of the list, not its full text. The "\n" before a name makes it start a
    // line, and the blanks after it check that the descriptions begin in one column, nine
    // characters in.
    ExpectShown(
        Run("help"),
        {"For more information on a specific command, type HELP command-name\n",
         "\nCOPY     Copies one or more files to another location.\n",
         "\nDEL      Deletes one or more files.\n", "\nERASE    Deletes one or more files.\n",
         "\nSET      Displays, sets, or removes environment variables of this command "
         "interpreter.\n",
         "\nVOL      Displays the disk volume label and serial number.\n"});
}

// SET changes the session's own environment: programs it starts see the change, the
// process's environment does not, and the next run starts from the process's again.
TEST_F(FileCommandsTest, SetChangesTheSessionEnvironmentOnly) {
    // The name is typed in mixed case and comes back in capitals, while the value keeps its case
    // and its blank. Each part starts with ">", the end of the prompt, and the echoed command,
    // which ties the output to that command: the same echo must give [hello world] before "set
    // CORVANE_GREETING=" and [] after it.
    ExpectShown(Run("", {"set Corvane_Greeting=hello world", "set | grep -i corvane_greeting",
                         "sh -c 'echo [$CORVANE_GREETING]'",
                         "set CORVANE_GREETING=", "sh -c 'echo [$CORVANE_GREETING]'", "exit"}),
                {">set | grep -i corvane_greeting\nCORVANE_GREETING=hello world\n",
                 ">sh -c 'echo [$CORVANE_GREETING]'\n[hello world]\n",
                 ">sh -c 'echo [$CORVANE_GREETING]'\n[]\n"});
    // Looks in the test's own process, where a shell that called setenv would have left the
    // variable.
    EXPECT_EQ(std::getenv("CORVANE_GREETING"), nullptr);
    EXPECT_EQ(Run("sh -c 'echo [$CORVANE_GREETING]'"), "[]\n");
}

// A variable that exists keeps the spelling of its name when SET changes it.
TEST_F(FileCommandsTest, SetReplacesAVariableOfAnyCase) {
    // Set before Run, because the session takes its variables from the process.
    setenv("Corvane_Mixed", "old", 1);
    std::string screen = Run("", {"set CORVANE_MIXED=new", "set | grep -i corvane_mixed", "exit"});
    // The newline in front matters: the typed command is echoed too, but there the name follows
    // "set " and so cannot match either search. The second check makes sure that no second
    // variable in capitals was added beside the old one.
    EXPECT_NE(screen.find("\nCorvane_Mixed=new\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("\nCORVANE_MIXED="), std::string::npos) << screen;
    // The variable lives in the test process and would otherwise be seen by the tests that run
    // after this one.
    unsetenv("Corvane_Mixed");
}

// RD refuses the session's current directory and the directories that hold it.
TEST_F(FileCommandsTest, RdKeepsTheSessionsDirectory) {
    // Two levels, so that the session can stand in the lower one while the upper one holds it.
    MakeDir("sub/deep");
    // From sub\deep, ..\..\sub is the parent and ..\deep is the current directory itself; both are
    // refused, though neither is written as a dot. After "cd .." the session no longer stands in
    // deep, and the same directory can be removed.
    ExpectShown(
        Run("", {"cd sub\\deep", "rd ..\\..\\sub", "rd ..\\deep", "cd ..", "rd deep", "exit"}),
        {">rd ..\\..\\sub\nAttempt to remove current directory - ..\\..\\SUB\n",
         ">rd ..\\deep\nAttempt to remove current directory - ..\\DEEP\n"});
    // Shows that the refusal came from where the session stood and not from the directory, and
    // that sub, which was still current, survived.
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/sub/deep"));
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/sub"));
}

}  // namespace
}  // namespace corvane::command_shell
