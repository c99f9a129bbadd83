// Programs run on a terminal the console lends: a pseudo-terminal stands in for the real one.
// And the interpreter's choice between the lent terminal and captured output.
#include "corvane/platform/command_shell/terminal_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "corvane/platform/command_shell/command_shell.h"
#include "corvane/platform/command_shell/tests/shell_fakes.h"

namespace corvane::command_shell {
namespace {

// A pseudo-terminal of 30 x 100 characters.
class PseudoTerminal {
  public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        name_ = ptsname(master_);
        slave_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
        winsize size{};
        size.ws_row = 30;
        size.ws_col = 100;
        ioctl(master_, TIOCSWINSZ, &size);
    }
    ~PseudoTerminal() {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool Open() const { return slave_ >= 0; }
    int Slave() const { return slave_; }
    const std::string& Name() const { return name_; }

    // Reads what the program writes until `text` has come (or nothing came for five
    // seconds); then types `key`, when given.
    std::string ReadUntil(const std::string& text, const char* key) {
        std::string seen;
        char buffer[256];
        while (seen.find(text) == std::string::npos) {
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 5000) <= 0) break;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<size_t>(n));
        }
        if (key != nullptr) {
            ssize_t ignored = write(master_, key, std::strlen(key));
            (void)ignored;
        }
        return seen;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

// A console that lends a pseudo-terminal and records the loan.
class LendingConsole : public FakeConsole {
  public:
    explicit LendingConsole(const PseudoTerminal* terminal) : terminal_(terminal) {}
    std::optional<LentTerminal> LendTerminal() override {
        events += "lend ";
        if (terminal_ == nullptr) return std::nullopt;
        return LentTerminal{terminal_->Slave(), terminal_->Slave()};
    }
    void ReclaimTerminal() override { events += "reclaim "; }
    std::string events;

  private:
    const PseudoTerminal* terminal_;
};

constexpr char kPause[] = "Press any key to continue . . .";

TEST(RunOnLentTerminal, TheProgramHasTheTerminalAndAKeyEndsThePause) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Open());
    LendingConsole console(&terminal);
    std::string seen;
    std::thread user([&] { seen = terminal.ReadUntil(kPause, "\n"); });
    std::optional<ProgramStatus> status =
        RunOnLentTerminal("stty size; tty; test -t 0 && test -t 1 && test -t 2; exit 4", console);
    user.join();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->started);
    EXPECT_EQ(status->exitCode, 4);
    EXPECT_NE(seen.find("30 100"), std::string::npos) << seen;
    EXPECT_NE(seen.find(terminal.Name()), std::string::npos) << seen;
    EXPECT_EQ(console.events, "lend reclaim ");
    EXPECT_EQ(console.screen, "");  // nothing of it on the console's own screen
}

TEST(RunOnLentTerminal, NoPauseAfterASignalOrWhenNotWanted) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Open());
    LendingConsole console(&terminal);
    std::optional<ProgramStatus> killed = RunOnLentTerminal("kill -9 $$", console);
    ASSERT_TRUE(killed);
    EXPECT_EQ(killed->signal, 9);
    std::optional<ProgramStatus> quiet = RunOnLentTerminal("echo done", console, nullptr, false);
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->exitCode, 0);
    EXPECT_EQ(terminal.ReadUntil("done", nullptr).find(kPause), std::string::npos);
    EXPECT_EQ(console.events, "lend reclaim lend reclaim ");
}

class RunOnNoTerminal : public TempDirTest {};

TEST_F(RunOnNoTerminal, RunsNothingWhenTheConsoleLendsNoTerminal) {
    LendingConsole console(nullptr);
    EXPECT_FALSE(RunOnLentTerminal("touch should-not-exist", console));
    EXPECT_EQ(console.events, "lend ");
    EXPECT_NE(access("should-not-exist", F_OK), 0);
}

// The interpreter: a line of programs to the screen goes to the lent terminal; a stage fed
// by a built-in stays captured.
TEST(ShellOnLentTerminal, ProgramLinesGoToTheTerminalPipesFromBuiltinsAreCaptured) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Open());
    LendingConsole console(&terminal);
    FakeHost host;
    CommandShell shell(console, host);
    std::string seen;
    std::thread user([&] { seen = terminal.ReadUntil(kPause, "\n"); });
    shell.Run("printf 'on the terminal\\n' | cat; sh -c 'exit 2'");
    user.join();
    EXPECT_NE(seen.find("on the terminal"), std::string::npos) << seen;
    EXPECT_EQ(console.screen, "Program ended with exit status 2\n");
    EXPECT_EQ(console.events, "lend reclaim ");
    console.screen.clear();
    shell.Run("ver | tr a-z A-Z");
    EXPECT_NE(console.screen.find("LINUX"), std::string::npos) << console.screen;
    EXPECT_EQ(console.events, "lend reclaim ");
}

// Where programs see no terminal, a failing program's report says so; a program that
// succeeds gets no such line.
class WindowLikeConsole : public FakeConsole {
  public:
    bool ProgramsSeeNoTerminal() const override { return true; }
};

TEST(ShellWithoutTerminal, AFailingProgramIsToldAboutTheMissingTerminal) {
    WindowLikeConsole console;
    FakeHost host;
    CommandShell shell(console, host);
    shell.Run("sh -c 'exit 1'");
    EXPECT_EQ(console.screen,
              "Program ended with exit status 1\n"
              "This window is not a terminal: programs that need one (editors, pagers, top) run "
              "when corvane runs in a terminal\n");
    console.screen.clear();
    shell.Run("echo fine");
    EXPECT_EQ(console.screen, "fine\n");
}

TEST(ShellWithoutTerminal, AConsoleWithCapturedOutputHasNoSuchLine) {
    FakeConsole console;
    FakeHost host;
    CommandShell shell(console, host);
    shell.Run("sh -c 'exit 1'");
    EXPECT_EQ(console.screen, "Program ended with exit status 1\n");
}

}  // namespace
}  // namespace corvane::command_shell
