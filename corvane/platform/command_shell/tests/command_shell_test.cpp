// The interpreter as a whole: unknown commands, CD, ECHO, PROMPT, CLS, drive changes, the
// host reports, programs through sh with their status, mixed pipes and the interactive
// session up to EXIT.
#include "corvane/platform/command_shell/command_shell.h"

#include <gtest/gtest.h>

#include "corvane/platform/command_shell/dos_path.h"
#include "shell_fakes.h"

namespace corvane {
namespace {

class CommandShellTest : public TempDirTest {
  protected:
    std::string run(const std::string& line) {
        console_.screen.clear();
        CommandShell shell(console_, host_);
        shell.run(line);
        return console_.screen;
    }

    FakeConsole console_;
    FakeHost host_;
};

TEST_F(CommandShellTest, UnknownCommands) {
    for (const char* line : {"frobnicate", "FROBNICATE /x", "no-such-program | more",
                             "dir | no-such-filter", "./missing-script"}) {
        EXPECT_EQ(run(line), "Bad command or file name\n") << line;
    }
    EXPECT_EQ(run("d:"), "Invalid drive\n");
    EXPECT_EQ(run("dir | | more"), "Syntax error\n");
}

TEST_F(CommandShellTest, EchoForms) {
    struct Case {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        {"echo hello world", "hello world\n"},
        {"ECHO   two  spaces", "  two  spaces\n"},
        {"echo.", "\n"},
        {"echo.dotted", "dotted\n"},
        {"echo", "ECHO is on\n"},
        {"echo \"quoted | pipe\"", "\"quoted | pipe\"\n"},
        {"echo off", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.line), c.shown) << c.line;
}

TEST_F(CommandShellTest, CdChangesTheProcessDirectory) {
    make_dir("Sub/Deep");
    EXPECT_EQ(run("cd sub"), "");
    EXPECT_EQ(current_directory(), dir_ + "/Sub");
    EXPECT_EQ(run("cd"), dos_form(dir_ + "/Sub") + "\n");
    EXPECT_EQ(run("CD DEEP"), "");
    EXPECT_EQ(current_directory(), dir_ + "/Sub/Deep");
    EXPECT_EQ(run("cd.."), "");
    EXPECT_EQ(current_directory(), dir_ + "/Sub");
    EXPECT_EQ(run("chdir ..\\sub\\deep"), "");
    EXPECT_EQ(current_directory(), dir_ + "/Sub/Deep");
    EXPECT_EQ(run("cd c:"), dos_form(dir_ + "/Sub/Deep") + "\n");
    EXPECT_EQ(run("cd nowhere"), "Invalid directory\n");
    EXPECT_EQ(current_directory(), dir_ + "/Sub/Deep");
    EXPECT_EQ(run("cd " + dos_form(dir_)), "");
    EXPECT_EQ(current_directory(), dir_);
    EXPECT_EQ(run("cd\\"), "");
    EXPECT_EQ(current_directory(), "/");
}

TEST_F(CommandShellTest, CdToADiskDriveIsNotReady) {
    console_.keys = {'a'};
    EXPECT_EQ(run("cd a:\\"), "\nNot ready reading drive A\nAbort, Retry, Fail?a\n");
    EXPECT_EQ(current_directory(), dir_);
    console_.keys = {27};
    EXPECT_EQ(run("b:"), "\nNot ready reading drive B\nAbort, Retry, Fail?a\n");
    EXPECT_EQ(run("C:"), "");
}

TEST_F(CommandShellTest, HostReportsComeFromTheHost) {
    EXPECT_EQ(run("ver"), "\nLinux Version 6.1.0-test (x86_64)\n");
    EXPECT_NE(run("mem").find("Largest executable program size  600K (614,400 bytes)"),
              std::string::npos);
    std::string mode = run("mode");
    EXPECT_NE(mode.find("Serial ports:\n  COM1: /dev/ttyS0\n"), std::string::npos) << mode;
    EXPECT_NE(mode.find("Parallel ports:\n  none found\n"), std::string::npos) << mode;
    EXPECT_EQ(run("mode com1"), "Invalid parameter - COM1\n");
}

TEST_F(CommandShellTest, ProgramsRunThroughShWithTheirStatus) {
    make_file("data.txt", "x");
    EXPECT_EQ(run("ls"), "data.txt\n");
    EXPECT_EQ(run("sh -c 'echo out; echo err >&2; exit 3'"),
              "out\nerr\nProgram ended with exit status 3\n");
    EXPECT_EQ(run("kill -9 $$"), "Program ended by signal 9\n");
    EXPECT_EQ(run("printf 'b\\na\\n' | sort"), "a\nb\n");
    EXPECT_EQ(run("pwd"), dir_ + "\n");
    EXPECT_EQ(run("false || echo rescued"), "rescued\n");
}

TEST_F(CommandShellTest, MixedPipesFeedEachStage) {
    make_file("apple.txt", "");
    make_file("pear.doc", "");
    std::string filtered = run("dir | grep -c txt");
    EXPECT_EQ(filtered, "1\n");
    EXPECT_EQ(run("echo piped | more"), "piped\n");
    EXPECT_EQ(run("printf 'x\\ty\\n' | more"), "x       y\n");
    EXPECT_EQ(run("ver | tr a-z A-Z"), "\nLINUX VERSION 6.1.0-TEST (X86_64)\n");
}

TEST_F(CommandShellTest, ClsClearsTheConsole) {
    run("cls");
    EXPECT_EQ(console_.clears, 1);
}

TEST_F(CommandShellTest, InteractiveSessionRunsLinesUntilExit) {
    make_dir("work");
    console_.lines = {"echo hi", "cd work", "", "frob", "EXIT"};
    std::string screen = run("");
    std::string top = dos_form(dir_), work = dos_form(dir_ + "/work");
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
    EXPECT_EQ(current_directory(), dir_ + "/work");
}

TEST_F(CommandShellTest, SessionPromptEchoAndCls) {
    console_.lines = {"prompt $n$g", "echo off", "echo quiet", "echo on", "cls", "exit"};
    std::string screen = run("   ");
    std::string top = dos_form(dir_);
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
    run("prompt $n$g");
    run("echo off");
    console_.lines = {"exit"};
    std::string screen = run("");
    EXPECT_NE(screen.find("\n" + dos_form(dir_) + ">exit\n"), std::string::npos) << screen;
}

TEST_F(CommandShellTest, ExitOnOneLineJustReturns) {
    EXPECT_EQ(run("exit"), "");
    EXPECT_TRUE(console_.key_reads.empty());
}

}  // namespace
}  // namespace corvane
