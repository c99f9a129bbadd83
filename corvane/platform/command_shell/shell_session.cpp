#include "corvane/platform/command_shell/shell_session.h"

#include <cctype>

#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/host_report.h"
#include "corvane/platform/command_shell/program_runner.h"
#include "corvane/platform/command_shell/prompt_text.h"

namespace corvane {
namespace {

constexpr char kBadCommand[] = "Bad command or file name\n";

bool is_drive_change(const std::string& line) {
    return line.size() == 2 && line[1] == ':' && std::isalpha(static_cast<unsigned char>(line[0]));
}

bool is_builtin(const std::string& stage) {
    return find_builtin(split_command(stage).builtin_name) != nullptr;
}

}  // namespace

void ShellSession::execute(const std::string& line) {
    std::string text = trim(line);
    if (text.empty()) return;
    if (is_drive_change(text)) {
        change_drive(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
        return;
    }
    std::vector<std::string> stages = split_pipeline(text);
    bool any_builtin = false;
    for (const std::string& stage : stages) {
        if (stage.empty() && stages.size() > 1) {
            console_.write("Syntax error\n");
            return;
        }
        any_builtin = any_builtin || is_builtin(stage);
    }
    if (any_builtin) {
        run_pipeline(stages);
    } else {
        run_programs(text, stages);
    }
}

// Programs only: sh runs the whole line, pipes and all, once every program is known.
void ShellSession::run_programs(const std::string& line, const std::vector<std::string>& stages) {
    for (const std::string& stage : stages) {
        if (!program_exists(split_command(stage).program)) {
            console_.write(kBadCommand);
            return;
        }
    }
    ConsoleOutput screen(console_);
    run_external(line, nullptr, screen);
}

// Stage by stage, each one's output the next one's input; the last one writes to the screen.
void ShellSession::run_pipeline(const std::vector<std::string>& stages) {
    std::string piped;
    for (size_t i = 0; i + 1 < stages.size(); ++i) {
        CapturedOutput captured;
        run_stage(stages[i], i == 0 ? nullptr : &piped, captured);
        piped = captured.text();
    }
    ConsoleOutput screen(console_);
    run_stage(stages.back(), stages.size() == 1 ? nullptr : &piped, screen);
}

void ShellSession::run_stage(const std::string& stage, const std::string* input, ShellOutput& out) {
    CommandWords words = split_command(stage);
    if (BuiltinCommand command = find_builtin(words.builtin_name)) {
        CommandContext context{console_, host_, state_, words.builtin_rest, input, out};
        command(context);
    } else if (program_exists(words.program)) {
        run_external(stage, input, out);
    } else {
        console_.write(kBadCommand);
    }
}

void ShellSession::run_external(const std::string& line, const std::string* input,
                                ShellOutput& out) {
    ProgramStatus status = run_program(line, input, out, &console_);
    if (!status.started) {
        console_.write("Cannot start /bin/sh: " + status.start_error + "\n");
    } else if (status.signal != 0) {
        out.write("Program ended by signal " + std::to_string(status.signal) + "\n");
    } else if (status.exit_code != 0) {
        out.write("Program ended with exit status " + std::to_string(status.exit_code) + "\n");
    }
}

void ShellSession::change_drive(char drive) {
    ConsoleOutput screen(console_);
    std::string rest;
    CommandContext context{console_, host_, state_, rest, nullptr, screen};
    drive_usable(context, drive);
}

std::string ShellSession::prompt_text() {
    std::string version = ver_text(host_.kernel());
    PromptFacts facts{dos_form(current_directory()), host_.now(),
                      trim(version.substr(1, version.size() - 2))};
    return expand_prompt(state_.prompt, facts);
}

void ShellSession::interact() {
    console_.write(ver_text(host_.kernel()));
    bool blank_line = true;  // a line end before the prompt, except after CLS or Enter alone
    while (!state_.exit_requested) {
        if (state_.echo)
            console_.write((blank_line && !state_.screen_cleared ? "\n" : "") + prompt_text());
        state_.screen_cleared = false;
        std::string line = console_.read_line();
        blank_line = !trim(line).empty();
        execute(line);
    }
}

}  // namespace corvane
