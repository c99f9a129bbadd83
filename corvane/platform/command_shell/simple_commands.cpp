// The small built-ins: VER, VOL, MEM, MODE, PROMPT, SET, CLS, CD, ECHO, EXIT and MORE.
#include <unistd.h>

#include <cstdint>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/directory_entries.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/file_access.h"
#include "corvane/platform/command_shell/host_report.h"
#include "corvane/platform/command_shell/session_environment.h"
#include "corvane/platform/command_shell/text_format.h"

namespace corvane::command_shell {
namespace {

// Runs the built-ins that need little more than their argument text and the session state. Each
// command takes its arguments from context.rest and writes through context.out; the report
// commands only format facts fetched from the host or console. PROMPT, ECHO, CLS and EXIT change
// nothing but the state (and the screen), and the session acts on it afterwards, while CD moves
// the whole process. CD and MORE share the path steps: strip quotes, split off the drive, check
// it, then map the rest to a Linux path.
std::string WithoutQuotes(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c != '"') result += c;
    }
    return result;
}

}  // namespace

// VER [/R]: the kernel's version; /R also says what the command interpreter is.
void VerCommand(CommandContext& context) {
    std::optional<Arguments> args = CheckedArguments(context, "r", 0, SIZE_MAX);
    if (!args) return;
    context.out.Write(VerText(context.host.Kernel()));
    if (args->switches.find('r') != std::string::npos)
        context.out.Write("Command interpreter: corvane's own; programs run through /bin/sh\n");
}

// VOL [drive:]: the volume of the file system that holds the current directory.
void VolCommand(CommandContext& context) {
    std::optional<Arguments> args = CheckedArguments(context, "", 0, 1);
    if (!args) return;
    std::optional<DosPath> target =
        OnUsableDrive(context, args->words.empty() ? "" : args->words[0]);
    if (!target) return;
    if (!target->path.empty()) {
        context.out.Write("Invalid parameter - " + ToUpper(args->words[0]) + "\n");
        return;
    }
    context.out.Write(VolText(context.host.Volume(context.state.place.directory)));
}

// SET [name=[value]]: lists, sets or removes variables of the session's environment.
void SetCommand(CommandContext& context) {
    std::vector<std::string>& environment = context.state.place.environment;
    std::string text = Trim(context.rest);
    if (text.empty()) {
        for (const std::string& variable : environment)
            context.out.Write(Printable(variable) + "\n");
        return;
    }
    size_t equals = text.find('=');
    std::string name = Trim(text.substr(0, equals));
    if (equals == std::string::npos || name.empty()) {
        context.out.Write("Syntax error\n");
        return;
    }
    SetVariable(environment, name, text.substr(equals + 1));
}

void MemCommand(CommandContext& context) {
    context.out.Write(MemText(context.host.Meminfo()));
}

void ModeCommand(CommandContext& context) {
    std::string argument = Trim(context.rest);
    if (!argument.empty()) {
        context.out.Write("Invalid parameter - " + ToUpper(argument) + "\n");
        return;
    }
    context.out.Write(
        ModeText(context.host.DeviceNames(), context.console.Rows(), context.console.Columns()));
}

void PromptCommand(CommandContext& context) {
    std::string format = Trim(context.rest);
    // The equals sign is optional: "prompt = $n$g" stores "$n$g", and "prompt =" leaves nothing,
    // so the default comes back.
    if (!format.empty() && format[0] == '=') format = Trim(format.substr(1));
    context.state.prompt = format.empty() ? "$p$g" : format;
}

void ClsCommand(CommandContext& context) {
    context.console.Clear();
    context.state.screenCleared = true;
}

// CD [drive:][path]: changes the session's directory (never the process's); without a path
// it shows the current directory.
void CdCommand(CommandContext& context) {
    DosPath target = SplitDrive(WithoutQuotes(Trim(context.rest)));
    if (!DriveUsable(context, target.drive)) return;
    std::string& cwd = context.state.place.directory;
    if (target.path.empty()) {
        context.out.Write(DosForm(cwd) + "\n");
        return;
    }
    std::string wanted = ToLinuxPath(target.path, cwd);
    if (IsDirectory(wanted) && access(wanted.c_str(), X_OK) == 0) {
        cwd = wanted;
    } else {
        context.out.Write("Invalid directory\n");
    }
}

// ECHO shows its text ("ECHO." an empty line); ECHO ON and OFF switch the prompt.
void EchoCommand(CommandContext& context) {
    const std::string& rest = context.rest;
    std::string word = ToLower(Trim(rest));
    if (word.empty()) {
        context.out.Write(context.state.echo ? "ECHO is on\n" : "ECHO is off\n");
    } else if (word == "on" || word == "off") {
        context.state.echo = word == "on";
    } else {
        // One separator after the command name is dropped and the rest stays as typed: "   two"
        // shows "  two", ".dotted" shows "dotted". A non-empty word means rest has a first
        // character to look at.
        bool separator = std::string_view(" \t.:;,=+/").find(rest[0]) != std::string_view::npos;
        context.out.Write((separator ? rest.substr(1) : rest) + "\n");
    }
}

void ExitCommand(CommandContext& context) {
    context.state.exitRequested = true;
}

// MORE [file]: shows its piped input (or the file) a screenful at a time.
void MoreCommand(CommandContext& context) {
    std::string name = WithoutQuotes(Trim(context.rest));
    std::string text;
    if (!name.empty()) {
        DosPath target = SplitDrive(name);
        if (!DriveUsable(context, target.drive)) return;
        if (ReadWholeFile(ToLinuxPath(target.path, context.state.place.directory), text) != 0) {
            context.out.Write("File not found - " + ToUpper(name) + "\n");
            return;
        }
    } else if (context.input) {
        text = *context.input;
    } else {
        return;
    }
    context.out.PageWith("-- More --");
    context.out.Write(ShownText(text));
}

}  // namespace corvane::command_shell
