// The slot items bound in the slot file: running a slot's command line through the command
// interpreter with a closing line and a key wait, and the page that lists the slot-file
// lines that were skipped.
#pragma once

#include <string>
#include <vector>

#include "corvane/shell/slot_file.h"

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

// The closing line after a slot's program; a status other than 0 is shown on it.
std::string SlotClosingLine(int status);

// Colour 7 on 0, clear, the command line run at row 1, then the closing line and a key wait.
void RunSlotProgram(platform::Platform& platform, const SlotBinding& slot);

// Rows the problem page gives to messages; more are summed up in one line.
inline constexpr int kProblemRows = 19;

// The page of messages about the slot file, shown once before the first menu: a heading,
// the messages, a closing line and a key wait. Shows nothing when there are none.
void ShowSlotFileProblems(platform::Platform& platform, const std::vector<std::string>& problems);

}  // namespace corvane::shell
