// TIME and DATE: show the current value and ask for a new one; an empty answer keeps it,
// an invalid one is asked again, a valid one goes to the system clock, and the operating
// system's refusal is reported.
#include <functional>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/clock_text.h"
#include "corvane/platform/command_shell/command_line.h"

namespace corvane::command_shell {
namespace {

// Asks (unless `answer` was given on the command line) until the answer is empty or
// `accept` takes it; `accept` returns false for an invalid value.
void AskUntilValid(CommandContext& context, std::string answer, const std::string& question,
                   const std::string& invalid,
                   const std::function<bool(const std::string&)>& accept) {
    bool ask = answer.empty();
    for (;;) {
        if (ask) {
            context.out.Write(question);
            answer = Trim(context.console.ReadLine());
        }
        if (answer.empty() || accept(answer)) return;
        context.out.Write(invalid + "\n");
        ask = true;
    }
}

void SetClock(CommandContext& context, const ShellDateTime& when, const std::string& what) {
    std::string refusal = context.host.SetClock(when);
    if (!refusal.empty()) context.out.Write("Unable to set the " + what + ": " + refusal + "\n");
}

}  // namespace

void TimeCommand(CommandContext& context) {
    context.out.Write("Current time is " + TimeText(context.host.Now()) + "\n");
    AskUntilValid(context, Trim(context.rest), "Enter new time: ", "Invalid time",
                  [&](const std::string& answer) {
                      std::optional<TimeOfDay> time = ParseTime(answer);
                      if (!time) return false;
                      ShellDateTime when = context.host.Now();
                      when.hour = time->hour;
                      when.minute = time->minute;
                      when.second = time->second;
                      when.centisecond = time->centisecond;
                      SetClock(context, when, "time");
                      return true;
                  });
}

void DateCommand(CommandContext& context) {
    context.out.Write("Current date is " + DateText(context.host.Now()) + "\n");
    AskUntilValid(context, Trim(context.rest), "Enter new date (mm-dd-yy): ", "Invalid date",
                  [&](const std::string& answer) {
                      std::optional<CalendarDate> date = ParseDate(answer);
                      if (!date) return false;
                      ShellDateTime when = context.host.Now();
                      when.year = date->year;
                      when.month = date->month;
                      when.day = date->day;
                      SetClock(context, when, "date");
                      return true;
                  });
}

}  // namespace corvane::command_shell
