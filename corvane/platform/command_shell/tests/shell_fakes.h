// Test doubles for the command interpreter: a console that records what is written and
// answers keys and lines from queues (the host with fixed facts is in fake_host.h), and a
// temporary directory that is the current directory while a test runs.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "corvane/platform/command_shell/shell_console.h"
#include "corvane/platform/command_shell/tests/fake_host.h"

namespace corvane::command_shell {

class FakeConsole : public ShellConsole {
  public:
    FakeConsole(int rows = 25, int columns = 80) : rows_(rows), columns_(columns) {}

    void Write(std::string_view text) override { screen += text; }
    int ReadKey() override;
    std::string ReadLine() override;
    bool TakeStopKey() override;
    void Clear() override {
        ++clears;
        screen += "<CLS>";
    }
    int Rows() const override { return rows_; }
    int Columns() const override { return columns_; }

    std::string screen;             // everything written, typed lines echoed
    std::deque<int> keys;           // keys to answer ReadKey with
    std::deque<std::string> lines;  // lines to answer ReadLine with
    std::deque<int> typedAhead;     // keys waiting while a program runs; stop keys are taken
    int polls = 0;                  // calls of TakeStopKey
    int defaultKey = 0;             // answered when `keys` is empty (0: that is a test failure)
    std::vector<size_t> keyReads;   // screen length at each ReadKey
    int clears = 0;

  private:
    int rows_;
    int columns_;
};

// Makes a fresh temporary directory the current directory; restores and removes on exit.
class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void MakeFile(const std::string& name, const std::string& content = "");
    void MakeDir(const std::string& name);

    std::string dir_;  // Linux path of the temporary directory
    std::string oldCwd_;
};

}  // namespace corvane::command_shell
