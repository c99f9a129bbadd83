// The interpreter as a whole: unknown commands, CD (the session's own directory), ECHO, PROMPT,
// CLS, drive changes, the host reports, programs through sh with their status (shown and
// returned), mixed pipes and the interactive session up to EXIT.
#include "corvane/platform/command_shell/command_shell.h"

#include <gtest/gtest.h>

#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/tests/shell_fakes.h"

namespace corvane::command_shell {
namespace {

// Runs whole command lines through the interpreter in a temporary directory, with a fake console
// and host but real programs and a real process directory. Run clears the screen and builds a new
// shell each time, so the prompt and ECHO start afresh while the current directory carries over
// from one call to the next. A blank line starts the interactive session, which takes its input
// from console_.lines and therefore needs an EXIT at the end.
class CommandShellTest : public TempDirTest {
  protected:
    std::string Run(const std::string& line) {
        console_.screen.clear();
        CommandShell shell(console_, host_);
        shell.Run(line);
        return console_.screen;
    }

    FakeConsole console_;
    FakeHost host_;
};

TEST_F(CommandShellTest, UnknownCommands) {
    // A pipe with an unknown program at either end shows the message alone: the listing of DIR
    // must not appear in front of it.
    for (const char* line : {"frobnicate", "FROBNICATE /x", "no-such-program | more",
                             "dir | no-such-filter", "./missing-script"}) {
        EXPECT_EQ(Run(line), "Bad command or file name\n") << line;
    }
    EXPECT_EQ(Run("d:"), "Invalid drive\n");
    EXPECT_EQ(Run("dir | | more"), "Syntax error\n");
}

TEST_F(CommandShellTest, EchoForms) {
    struct Case {
        const char* line;
        const char* shown;
    };
    // Just one separator after ECHO is removed, so the second case keeps two of its three blanks.
    // A pipe sign inside quotes does not split the line, and switching ECHO off shows nothing.
    const Case cases[] = {
        {"echo hello world", "hello world\n"},
        {"ECHO   two  spaces", "  two  spaces\n"},
        {"echo.", "\n"},
        {"echo.dotted", "dotted\n"},
        {"echo", "ECHO is on\n"},
        {"echo \"quoted | pipe\"", "\"quoted | pipe\"\n"},
        {"echo off", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.shown) << c.line;
}

// CD moves the session only: later commands and programs of the session see the new
// directory, the process stays where it was, and the next run starts there again.
TEST_F(CommandShellTest, CdChangesTheSessionDirectoryOnly) {
    MakeDir("Sub/Deep");
    MakeFile("Sub/Deep/inside.txt", "deep down\n");
    console_.lines = {"cd sub",
                      "cd",
                      "CD DEEP",
                      "cd..",
                      "chdir ..\\sub\\deep",
                      "cd c:",
                      "cd nowhere",
                      "pwd",
                      "more inside.txt",
                      "cd " + DosForm(dir_),
                      "cd",
                      "cd\\",
                      "cd",
                      "exit"};
    std::string screen = Run("");
    std::string sub = DosForm(dir_ + "/Sub"), deep = DosForm(dir_ + "/Sub/Deep");
    for (const std::string& shown : std::vector<std::string>{
             ">cd\n" + sub + "\n", ">cd c:\n" + deep + "\n", ">cd nowhere\nInvalid directory\n",
             ">pwd\n" + dir_ + "/Sub/Deep\n", ">more inside.txt\ndeep down\n",
             ">cd\n" + DosForm(dir_) + "\n", "C:\\>cd\nC:\\\n"}) {
        EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\nin:\n" << screen;
    }
    EXPECT_EQ(CurrentDirectory(), dir_);
    EXPECT_EQ(Run("cd"), DosForm(dir_) + "\n");
    EXPECT_EQ(Run("cd sub"), "");
    EXPECT_EQ(Run("cd"), DosForm(dir_) + "\n");
    EXPECT_EQ(CurrentDirectory(), dir_);
}

TEST_F(CommandShellTest, CdToADiskDriveIsNotReady) {
    console_.keys = {'a'};
    EXPECT_EQ(Run("cd a:\\"), "\nNot ready reading drive A\nAbort, Retry, Fail?a\n");
    EXPECT_EQ(CurrentDirectory(), dir_);
    // Esc (27) is taken as Abort and is shown as "a".
    console_.keys = {27};
    EXPECT_EQ(Run("b:"), "\nNot ready reading drive B\nAbort, Retry, Fail?a\n");
    EXPECT_EQ(Run("C:"), "");
}

TEST_F(CommandShellTest, HostReportsComeFromTheHost) {
    EXPECT_EQ(Run("ver"), "\nLinux Version 6.1.0-test (x86_64)\n");
    // The fake host reports 600 kB available, and 600 * 1024 = 614,400 bytes.
    EXPECT_NE(Run("mem").find("Largest executable program size  600K (614,400 bytes)"),
              std::string::npos);
    std::string mode = Run("mode");
    EXPECT_NE(mode.find("Serial ports:\n  COM1: /dev/ttyS0\n"), std::string::npos) << mode;
    EXPECT_NE(mode.find("Parallel ports:\n  none found\n"), std::string::npos) << mode;
    EXPECT_EQ(Run("mode com1"), "Invalid parameter - COM1\n");
}

TEST_F(CommandShellTest, ProgramsRunThroughShWithTheirStatus) {
    MakeFile("data.txt", "x");
    EXPECT_EQ(Run("ls"), "data.txt\n");
    // Standard error reaches the screen as well as standard output, and a status other than zero
    // is reported after them.
    EXPECT_EQ(Run("sh -c 'echo out; echo err >&2; exit 3'"),
              "out\nerr\nProgram ended with exit status 3\n");
    // The shell replaces $$ with its own process id, so sh kills itself and the end by signal is
    // reported instead of an exit status.
    EXPECT_EQ(Run("kill -9 $$"), "Program ended by signal 9\n");
    EXPECT_EQ(Run("printf 'b\\na\\n' | sort"), "a\nb\n");
    EXPECT_EQ(Run("pwd"), dir_ + "\n");
    // The double bar is not taken as a pipe with an empty stage; sh gets the operator, and as the
    // line ends with status 0 no status is shown.
    EXPECT_EQ(Run("false || echo rescued"), "rescued\n");
}

// What Run returns: the status of the last program the line started, 128 + N after signal N
// as sh counts, and 0 for lines that start none.
TEST_F(CommandShellTest, RunReturnsTheLastProgramsStatus) {
    const struct {
        const char* line;
        int status;
    } cases[] = {
        {"echo built-in only", 0},
        {"frobnicate", 0},
        {"true", 0},
        {"sh -c 'exit 3'", 3},
        {"kill -9 $$", 137},
        {"ver | sh -c 'cat >/dev/null; exit 5'", 5},
        {"sh -c 'exit 4' | more", 4},
    };
    for (const auto& c : cases) {
        CommandShell shell(console_, host_);
        EXPECT_EQ(shell.Run(c.line), c.status) << c.line;
    }
}

TEST_F(CommandShellTest, MixedPipesFeedEachStage) {
    MakeFile("apple.txt", "");
    MakeFile("pear.doc", "");
    // Only apple.txt counts. The heading shows the directory in capitals, so the lower-case
    // pattern cannot match there.
    std::string filtered = Run("dir | grep -c txt");
    EXPECT_EQ(filtered, "1\n");
    EXPECT_EQ(Run("echo piped | more"), "piped\n");
    // The tab is expanded to the next multiple of eight columns: x and seven blanks.
    EXPECT_EQ(Run("printf 'x\\ty\\n' | more"), "x       y\n");
    EXPECT_EQ(Run("ver | tr a-z A-Z"), "\nLINUX VERSION 6.1.0-TEST (X86_64)\n");
}

TEST_F(CommandShellTest, ClsClearsTheConsole) {
    Run("cls");
    EXPECT_EQ(console_.clears, 1);
}

TEST_F(CommandShellTest, InteractiveSessionRunsLinesUntilExit) {
    MakeDir("work");
    console_.lines = {"echo hi", "cd work", "", "frob", "EXIT"};
    std::string screen = Run("");
    std::string top = DosForm(dir_), work = DosForm(dir_ + "/work");
    EXPECT_EQ(screen,
              "\nLinux Version 6.1.0-test (x86_64)\n"
              "\n" +
                  top +
                  ">echo hi\n"
                  "hi\n"
                  "\n" +
                  top +
                  ">cd work\n"
                  "\n" +
                  work + ">\n" + work +
                  ">frob\n"
                  "Bad command or file name\n"
                  "\n" +
                  work + ">EXIT\n");
    EXPECT_TRUE(console_.lines.empty());
    EXPECT_EQ(CurrentDirectory(), dir_);
}

TEST_F(CommandShellTest, SessionPromptEchoAndCls) {
    // In this prompt $n shows the drive letter and $g the ">" sign. While ECHO is off, neither the
    // prompt nor its blank line appears, only the typed line. After CLS the prompt follows
    // directly, so that it stands on the top row.
    console_.lines = {"prompt $n$g", "echo off", "echo quiet", "echo on", "cls", "exit"};
    std::string screen = Run("   ");
    std::string top = DosForm(dir_);
    EXPECT_EQ(screen,
              "\nLinux Version 6.1.0-test (x86_64)\n"
              "\n" +
                  top +
                  ">prompt $n$g\n"
                  "\nC>echo off\n"
                  "echo quiet\n"
                  "quiet\n"
                  "echo on\n"
                  "\nC>cls\n"
                  "<CLS>C>exit\n");
}

TEST_F(CommandShellTest, PromptAndEchoLastOneRunOnly) {
    // Each Run has its own session state, so the third one must show the default prompt again.
    Run("prompt $n$g");
    Run("echo off");
    console_.lines = {"exit"};
    std::string screen = Run("");
    EXPECT_NE(screen.find("\n" + DosForm(dir_) + ">exit\n"), std::string::npos) << screen;
}

TEST_F(CommandShellTest, ExitOnOneLineJustReturns) {
    EXPECT_EQ(Run("exit"), "");
    EXPECT_TRUE(console_.keyReads.empty());
}

}  // namespace
}  // namespace corvane::command_shell
