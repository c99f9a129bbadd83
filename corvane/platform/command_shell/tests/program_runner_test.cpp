// Programs run through /bin/sh: output and status, piped input, console cleaning of the
// output, and which first words count as programs.
#include "corvane/platform/command_shell/program_runner.h"

#include "corvane/platform/command_shell/console_text.h"
#include "corvane/platform/command_shell/dos_path.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "corvane/platform/command_shell/tests/shell_fakes.h"

namespace corvane::command_shell {
namespace {

TEST(RunProgram, CapturesOutputAndErrorAndTheStatus) {
    CapturedOutput out;
    ProgramStatus status = RunProgram("echo out; echo err >&2; exit 3", nullptr, out);
    EXPECT_TRUE(status.started);
    EXPECT_EQ(status.exitCode, 3);
    EXPECT_EQ(status.signal, 0);
    EXPECT_EQ(out.Text(), "out\nerr\n");
}

TEST(RunProgram, ReportsTheSignalThatEndedIt) {
    CapturedOutput out;
    ProgramStatus status = RunProgram("kill -9 $$", nullptr, out);
    EXPECT_TRUE(status.started);
    EXPECT_EQ(status.signal, 9);
}

// Presses a stop key each time it is polled once the program has written "ready", twice.
class StopWhenReady : public FakeConsole {
  public:
    explicit StopWhenReady(const CapturedOutput& out) : out_(out) {}
    bool TakeStopKey() override {
        ++polls;
        if (out_.Text().find("ready") == std::string::npos || presses_ == 2) return false;
        ++presses_;
        return true;
    }

  private:
    const CapturedOutput& out_;
    int presses_ = 0;
};

TEST(RunProgram, CtrlCInterruptsTheProgram) {
    FakeConsole console;
    console.typedAhead = {'x', 3, 'y'};
    CapturedOutput out;
    ProgramStatus status = RunProgram("sleep 30", nullptr, out, &console);
    EXPECT_EQ(status.signal, SIGINT);
    EXPECT_EQ(out.Text(), "^C\n");
    EXPECT_EQ(console.typedAhead, (std::deque<int>{'x', 'y'}));  // left for the next prompt
}

TEST(RunProgram, ASecondStopKeyKillsAProgramThatIgnoresTheInterrupt) {
    CapturedOutput out;
    StopWhenReady console(out);
    ProgramStatus status =
        RunProgram("trap '' INT; echo ready; sleep 30; echo survived", nullptr, out, &console);
    EXPECT_EQ(status.signal, SIGKILL);
    EXPECT_EQ(out.Text(), "ready\n^C\n^C\n");
}

// Ends the whole run (as an exhausted headless script does) once the program has written.
class EndWhenWritten : public FakeConsole {
  public:
    explicit EndWhenWritten(const CapturedOutput& out) : out_(out) {}
    bool TakeStopKey() override {
        if (!out_.Text().empty()) throw 3;
        return false;
    }

  private:
    const CapturedOutput& out_;
};

TEST(RunProgram, AnEndOfTheRunWhileItRunsStopsTheProgram) {
    CapturedOutput out;
    EndWhenWritten console(out);
    EXPECT_THROW(RunProgram("echo $$; sleep 30", nullptr, out, &console), int);
    pid_t pid = static_cast<pid_t>(std::stol(out.Text()));
    EXPECT_EQ(kill(pid, 0), -1);  // killed and reaped, not left running
    EXPECT_EQ(errno, ESRCH);
}

TEST(RunProgram, KeysArePolledWhileItRuns) {
    FakeConsole console;
    CapturedOutput out;
    ProgramStatus status = RunProgram("sleep 0.3", nullptr, out, &console);
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_GE(console.polls, 2);
}

TEST(RunProgram, TheLineIsOneArgumentOfSh) {
    CapturedOutput out;
    RunProgram("printf '%s|' \"a b\" c", nullptr, out);
    EXPECT_EQ(out.Text(), "a b|c|\n");  // a line end is added after an unfinished last line
}

TEST(RunProgram, FeedsPipedInputAndOtherwiseNone) {
    CapturedOutput sorted;
    std::string input = "pear\napple\nfig\n";
    RunProgram("sort", &input, sorted);
    EXPECT_EQ(sorted.Text(), "apple\nfig\npear\n");
    CapturedOutput empty;
    RunProgram("wc -c", nullptr, empty);
    EXPECT_EQ(empty.Text(), "0\n");
}

TEST(RunProgram, PassesLargeOutputWhole) {
    CapturedOutput out;
    ProgramStatus status = RunProgram("seq 1 100000", nullptr, out);
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_EQ(std::count(out.Text().begin(), out.Text().end(), '\n'), 100000);
    EXPECT_EQ(out.Text().substr(out.Text().size() - 7), "100000\n");
}

// Ctrl-C and Ctrl+\ typed at a terminal reach this program as SIGINT and SIGQUIT (the program
// runs in a group of its own): they must stop the program, not end the caller and leave the
// program running. The signal is sent while the program sleeps, so a forwarded one ends it at
// once; one that is not forwarded lets it sleep its second and write "survived".
TEST(RunProgram, PassesSignalsToTheProgram) {
    rlimit noCore{0, 0};  // a program that quits leaves no core file behind
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    setrlimit(RLIMIT_CORE, &noCore);
    const struct {
        const char* name;
        int number;
    } signals[] = {{"INT", SIGINT}, {"QUIT", SIGQUIT}};
    for (const auto& s : signals) {
        CapturedOutput out;
        std::string line = std::string("kill -") + s.name + " $PPID & sleep 1; echo survived";
        ProgramStatus status = RunProgram(line, nullptr, out);
        EXPECT_EQ(status.signal, s.number) << s.name;
        EXPECT_EQ(out.Text().find("survived"), std::string::npos) << s.name;
    }
    setrlimit(RLIMIT_CORE, &core);
}

TEST(RunProgram, HandlesSignalsAsBeforeOnceTheProgramEnded) {
    struct sigaction before {
    }, after{};
    sigaction(SIGTERM, nullptr, &before);
    CapturedOutput out;
    RunProgram("true", nullptr, out);
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(ConsoleText, ExpandsTabsAndDropsControls) {
    ConsoleText text;
    EXPECT_EQ(text.Clean("a\tb\r\nabcdefgh\tx\n\x1b[1mbold\x07\n"),
              "a       b\nabcdefgh        x\nbold\n");
}

TEST(ConsoleText, DropsEscapeSequencesWhole) {
    struct Case {
        const char* output;
        const char* shown;
    };
    const Case cases[] = {
        {"\x1b[01;34mdev\x1b[0m\n", "dev\n"},  // ls --color
        {"\x1b(B\x1b[mplain\n", "plain\n"},    // tput sgr0
        {"\x1b]0;title\x07"
         "after\n",
         "after\n"},                                                   // window title, ended by BEL
        {"\x1b]2;t\x1b\\after\n", "after\n"},                          // ended by ESC backslash
        {"\x1b=keypad\n", "keypad\n"},                                 // a two-byte sequence
        {"\x1b[1m\xc3\xa9t\xc3\xa9\x1b[0m\n", "\xc3\xa9t\xc3\xa9\n"},  // UTF-8 after a sequence
        {"\x1b[1\xc3\xa9\n", "\xc3\xa9\n"},                            // cut short by a character
    };
    for (const Case& c : cases) {
        ConsoleText text;
        EXPECT_EQ(text.Clean(c.output), c.shown) << c.output;
    }
    ConsoleText split;  // a sequence cut between two reads is still dropped whole
    EXPECT_EQ(split.Clean("red \x1b[3"), "red ");
    EXPECT_EQ(split.Clean("1mtext\x1b"), "text");
    EXPECT_EQ(split.Clean("[0m end\n"), " end\n");
}

TEST(ConsoleText, KeepsUtf8SplitAcrossChunks) {
    ConsoleText text;
    std::string tree = "├──";
    EXPECT_EQ(text.Clean(tree.substr(0, 2)), "");
    EXPECT_EQ(text.Clean(tree.substr(2) + "x"), "├──x");
    EXPECT_EQ(text.Clean("\xff\x80ok\xc3"), "??ok");
    EXPECT_EQ(text.Finish(), "?");
    ConsoleText tabs;  // a multi-byte character counts one column for the tab stops
    EXPECT_EQ(tabs.Clean("é\tz"), "é       z");
}

// A place gives the program its directory and its whole environment.
TEST_F(TempDirTest, AProgramStartsInItsPlace) {
    MakeDir("elsewhere");
    MakeFile("elsewhere/tool", "#!/bin/sh\necho tool ran\n");
    std::filesystem::permissions(dir_ + "/elsewhere/tool", std::filesystem::perms::owner_all);
    ProgramPlace place{dir_ + "/elsewhere", {"PATH=/usr/bin:/bin", "ONLY_THIS=1"}};
    CapturedOutput out;
    RunProgram("pwd; env | sort; ./tool", nullptr, out, nullptr, &place);
    EXPECT_EQ(out.Text(), dir_ + "/elsewhere\nONLY_THIS=1\nPATH=/usr/bin:/bin\nPWD=" + dir_ +
                              "/elsewhere\ntool ran\n");
    EXPECT_EQ(CurrentDirectory(), dir_);
    EXPECT_TRUE(ProgramExists("./tool", &place));
    EXPECT_FALSE(ProgramExists("./tool"));
    ProgramPlace noPath{dir_, {"PATH=" + dir_ + "/elsewhere"}};
    EXPECT_TRUE(ProgramExists("tool", &noPath));
    EXPECT_FALSE(ProgramExists("tool"));
}

TEST(ProgramExists, FindsProgramsOnPathAndShellWords) {
    struct Case {
        const char* word;
        bool exists;
    };
    const Case cases[] = {
        {"sh", true},           {"/bin/sh", true}, {"no-such-program-here", false},
        {"/etc/passwd", false}, {"/etc", false},   {"for", true},
        {"FOO=1", true},        {"(ls)", true},    {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramExists(c.word), c.exists) << c.word;
}

}  // namespace
}  // namespace corvane::command_shell
