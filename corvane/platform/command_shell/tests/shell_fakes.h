// Test doubles for the command interpreter: a console that records what is written and
// answers keys and lines from queues, a host with fixed facts and a recording clock
// setter, and a temporary directory that is the current directory while a test runs.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "corvane/platform/command_shell/shell_console.h"
#include "corvane/platform/command_shell/shell_host.h"

namespace corvane {

class FakeConsole : public ShellConsole {
  public:
    FakeConsole(int rows = 25, int columns = 80) : rows_(rows), columns_(columns) {}

    void write(std::string_view text) override { screen += text; }
    int read_key() override;
    std::string read_line() override;
    bool take_stop_key() override;
    void clear() override {
        ++clears;
        screen += "<CLS>";
    }
    int rows() const override { return rows_; }
    int columns() const override { return columns_; }

    std::string screen;             // everything written, typed lines echoed
    std::deque<int> keys;           // keys to answer read_key with
    std::deque<std::string> lines;  // lines to answer read_line with
    std::deque<int> typed_ahead;    // keys waiting while a program runs; stop keys are taken
    int polls = 0;                  // calls of take_stop_key
    int default_key = 0;            // answered when `keys` is empty (0: that is a test failure)
    std::vector<size_t> key_reads;  // screen length at each read_key
    int clears = 0;

  private:
    int rows_;
    int columns_;
};

class FakeHost : public ShellHost {
  public:
    KernelInfo kernel() const override { return {"Linux", "6.1.0-test", "x86_64"}; }
    std::string meminfo() const override { return meminfo_text; }
    std::vector<std::string> device_names() const override { return devices; }
    std::int64_t free_disk_bytes(const std::string&) const override { return 1234567; }
    ShellDateTime now() const override { return clock; }
    std::string set_clock(const ShellDateTime& when) override {
        clock_settings.push_back(when);
        return refusal;
    }

    std::string meminfo_text = "MemTotal: 1000 kB\nMemAvailable: 600 kB\n";
    std::vector<std::string> devices = {"null", "ttyS0"};
    ShellDateTime clock{2026, 12, 21, 17, 7, 0, 0};
    std::string refusal = "Operation not permitted";
    std::vector<ShellDateTime> clock_settings;
};

// Makes a fresh temporary directory the current directory; restores and removes on exit.
class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void make_file(const std::string& name, const std::string& content = "");
    void make_dir(const std::string& name);

    std::string dir_;  // Linux path of the temporary directory
    std::string old_cwd_;
};

}  // namespace corvane
