// Reading the text screen back in tests: a row's characters or attributes, and a small
// fixture that owns a fake front end and the platform built on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "corvane/platform/command_shell/tests/fake_host.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/text_screen.h"
#include "corvane/shell/tests/fake_front_end.h"

namespace corvane::shell {

// Characters of `row` from `first` to `last` (1-based, inclusive) as code page 437 bytes.
inline std::string RowText(const platform::TextScreen& screen, int row, int first = 1,
                           int last = 80) {
    std::string text;
    for (int c = first; c <= last; ++c) text += static_cast<char>(screen.Cell(row, c).character);
    return text;
}

inline std::uint8_t AttrAt(const platform::TextScreen& screen, int row, int column) {
    return screen.Cell(row, column).attribute;
}

// True when every cell of the range has attribute `attribute`.
inline bool AttrRun(const platform::TextScreen& screen, int row, int first, int last,
                    std::uint8_t attribute) {
    for (int c = first; c <= last; ++c)
        if (screen.Cell(row, c).attribute != attribute) return false;
    return true;
}

inline std::string Cp(int code, int count = 1) {
    return std::string(count, static_cast<char>(code));
}

class ShellScreenTest : public ::testing::Test {
  protected:
    ShellScreenTest() : platform_(front_, host_) { platform_.Text().KeyLegendOff(); }

    const platform::TextScreen& Screen() const { return platform_.TextView(); }

    FakeFrontEnd front_;
    command_shell::FakeHost host_;  // no facts of the real machine in these tests
    platform::Platform platform_;
};

}  // namespace corvane::shell
