// TIME and DATE: show the current value and ask for a new one; an empty answer keeps it,
// an invalid one is asked again, a valid one goes to the system clock, and the operating
// system's refusal is reported.
#include <functional>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/clock_text.h"
#include "corvane/platform/command_shell/command_line.h"

namespace corvane {
namespace {

// Asks (unless `answer` was given on the command line) until the answer is empty or
// `accept` takes it; `accept` returns false for an invalid value.
void ask_until_valid(CommandContext& context, std::string answer, const std::string& question,
                     const std::string& invalid,
                     const std::function<bool(const std::string&)>& accept) {
    bool ask = answer.empty();
    for (;;) {
        if (ask) {
            context.out.write(question);
            answer = trim(context.console.read_line());
        }
        if (answer.empty() || accept(answer)) return;
        context.out.write(invalid + "\n");
        ask = true;
    }
}

void set_clock(CommandContext& context, const ShellDateTime& when, const std::string& what) {
    std::string refusal = context.host.set_clock(when);
    if (!refusal.empty()) context.out.write("Unable to set the " + what + ": " + refusal + "\n");
}

}  // namespace

void time_command(CommandContext& context) {
    context.out.write("Current time is " + time_text(context.host.now()) + "\n");
    ask_until_valid(context, trim(context.rest), "Enter new time: ", "Invalid time",
                    [&](const std::string& answer) {
                        std::optional<TimeOfDay> time = parse_time(answer);
                        if (!time) return false;
                        ShellDateTime when = context.host.now();
                        when.hour = time->hour;
                        when.minute = time->minute;
                        when.second = time->second;
                        when.centisecond = time->centisecond;
                        set_clock(context, when, "time");
                        return true;
                    });
}

void date_command(CommandContext& context) {
    context.out.write("Current date is " + date_text(context.host.now()) + "\n");
    ask_until_valid(context, trim(context.rest), "Enter new date (mm-dd-yy): ", "Invalid date",
                    [&](const std::string& answer) {
                        std::optional<CalendarDate> date = parse_date(answer);
                        if (!date) return false;
                        ShellDateTime when = context.host.now();
                        when.year = date->year;
                        when.month = date->month;
                        when.day = date->day;
                        set_clock(context, when, "date");
                        return true;
                    });
}

}  // namespace corvane
