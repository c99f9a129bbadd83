#include "corvane/platform/command_shell/shell_session.h"

#include <cctype>
#include <optional>

#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/host_report.h"
#include "corvane/platform/command_shell/program_runner.h"
#include "corvane/platform/command_shell/prompt_text.h"
#include "corvane/platform/command_shell/session_environment.h"
#include "corvane/platform/command_shell/terminal_program.h"

namespace corvane::command_shell {
namespace {

constexpr char kBadCommand[] = "Bad command or file name\n";
constexpr char kNoTerminal[] =
    "This window is not a terminal: programs that need one (editors, pagers, top) run when "
    "corvane runs in a terminal\n";

// Expects trimmed text: "c:" matches, while "c:\" has three characters and is treated as a
// command.
bool IsDriveChange(const std::string& line) {
    return line.size() == 2 && line[1] == ':' && std::isalpha(static_cast<unsigned char>(line[0]));
}

bool IsBuiltin(const std::string& stage) {
    return FindBuiltin(SplitCommand(stage).builtinName) != nullptr;
}

}  // namespace

ShellSession::ShellSession(ShellConsole& console, ShellHost& host)
    : console_(console), host_(host) {
    state_.place = {CurrentDirectory(), ProcessEnvironment()};
}

void ShellSession::Execute(const std::string& line) {
    std::string text = Trim(line);
    if (text.empty()) return;
    if (IsDriveChange(text)) {
        ChangeDrive(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
        return;
    }
    std::vector<std::string> stages = SplitPipeline(text);
    bool anyBuiltin = false;
    for (const std::string& stage : stages) {
        // The whole line is checked before anything runs, so an empty stage at the end cannot
        // leave the earlier ones already executed.
        if (stage.empty() && stages.size() > 1) {
            console_.Write("Syntax error\n");
            return;
        }
        anyBuiltin = anyBuiltin || IsBuiltin(stage);
    }
    if (anyBuiltin) {
        RunPipeline(stages);
    } else {
        RunPrograms(text, stages);
    }
}

// Programs only: sh runs the whole line, pipes and all, once every program is known.
void ShellSession::RunPrograms(const std::string& line, const std::vector<std::string>& stages) {
    for (const std::string& stage : stages) {
        if (!ProgramExists(SplitCommand(stage).program, &state_.place)) {
            console_.Write(kBadCommand);
            return;
        }
    }
    ConsoleOutput screen(console_);
    RunExternal(line, nullptr, screen);
}

// Stage by stage, each one's output the next one's input; the last one writes to the screen.
void ShellSession::RunPipeline(const std::vector<std::string>& stages) {
    std::string piped;
    for (size_t i = 0; i + 1 < stages.size(); ++i) {
        CapturedOutput captured;
        // The first stage gets null, meaning no piped input, rather than an empty string. piped is
        // replaced only after the stage has returned, because until then it is that stage's input.
        RunStage(stages[i], i == 0 ? nullptr : &piped, captured);
        piped = captured.Text();
    }
    ConsoleOutput screen(console_);
    RunStage(stages.back(), stages.size() == 1 ? nullptr : &piped, screen);
}

void ShellSession::RunStage(const std::string& stage, const std::string* input, ShellOutput& out) {
    CommandWords words = SplitCommand(stage);
    if (BuiltinCommand command = FindBuiltin(words.builtinName)) {
        if (AsksForHelp(words.builtinRest)) {
            out.Write(BuiltinHelp(words.builtinName));
            return;
        }
        CommandContext context{console_, host_, state_, words.builtinRest, input, out};
        command(context);
    } else if (ProgramExists(words.program, &state_.place)) {
        RunExternal(stage, input, out);
    } else {
        console_.Write(kBadCommand);
    }
}

void ShellSession::RunExternal(const std::string& line, const std::string* input,
                               ShellOutput& out) {
    // A program whose output goes to the screen gets the real terminal where there is one.
    std::optional<ProgramStatus> lent;
    if (!input && out.ToConsole()) lent = RunOnLentTerminal(line, console_, &state_.place);
    ProgramStatus status = lent ? *lent : RunProgram(line, input, out, &console_, &state_.place);
    lastStatus_ = status.signal != 0 ? 128 + status.signal : status.exitCode;
    if (!status.started) {
        console_.Write("Cannot start /bin/sh: " + status.startError + "\n");
        return;
    }
    if (status.signal != 0) {
        out.Write("Program ended by signal " + std::to_string(status.signal) + "\n");
    } else if (status.exitCode != 0) {
        out.Write("Program ended with exit status " + std::to_string(status.exitCode) + "\n");
    }
    bool failed = status.signal != 0 || status.exitCode != 0;
    if (failed && console_.ProgramsSeeNoTerminal()) out.Write(kNoTerminal);
}

void ShellSession::ChangeDrive(char drive) {
    ConsoleOutput screen(console_);
    std::string rest;
    // Gives DriveUsable the same kind of context as a built-in, with empty arguments and no piped
    // input.
    CommandContext context{console_, host_, state_, rest, nullptr, screen};
    DriveUsable(context, drive);
}

std::string ShellSession::PromptText() {
    std::string version = VerText(host_.Kernel());
    PromptFacts facts{DosForm(state_.place.directory), host_.Now(),
                      Trim(version.substr(1, version.size() - 2))};
    return ExpandPrompt(state_.prompt, facts);
}

void ShellSession::Interact() {
    console_.Write(VerText(host_.Kernel()));
    bool blankLine = true;  // a line end before the prompt, except after CLS or Enter alone
    while (!state_.exitRequested) {
        if (state_.echo)
            console_.Write((blankLine && !state_.screenCleared ? "\n" : "") + PromptText());
        // Reset before the line runs, so that at the next prompt the flag tells only of this line.
        state_.screenCleared = false;
        std::string line = console_.ReadCommandLine(history_);
        blankLine = !Trim(line).empty();
        // Only a repeat of the newest entry is left out; a line equal to an older one is added
        // again. Blank lines are not kept.
        if (blankLine && (history_.empty() || history_.back() != line)) history_.push_back(line);
        Execute(line);
    }
}

}  // namespace corvane::command_shell
