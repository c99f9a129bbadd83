// The shell's unit tests run on the kit's scripted front end, paced as a shell run: the clock
// starts on a winter evening, moves 1 ms per poll and per clock reading, and a run whose steps
// are used up ends with OutOfSteps at its third empty poll. ShellScreenTest owns one with the
// platform built on it.
#pragma once

#include <gtest/gtest.h>

#include "corvane/platform/command_shell/tests/fake_host.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/text_screen.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::shell {

using testing::AttrAt;
using testing::AttrRun;
using testing::Cp;
using testing::OutOfSteps;
using testing::RowText;

class ShellFrontEnd : public testing::ScriptedFrontEnd {
  public:
    explicit ShellFrontEnd(platform::CivilTime start = {2026, 12, 21, 17, 7, 0})
        : ScriptedFrontEnd(testing::kMillisecondSteps, start) {
        EndWhenStepsRunOut(2);
    }
};

class ShellScreenTest : public ::testing::Test {
  protected:
    ShellScreenTest() : platform_(front_, host_) { platform_.Text().KeyLegendOff(); }

    const platform::TextScreen& Screen() const { return platform_.TextView(); }

    ShellFrontEnd front_;
    command_shell::FakeHost host_;  // no facts of the real machine in these tests
    platform::Platform platform_;
};

}  // namespace corvane::shell
