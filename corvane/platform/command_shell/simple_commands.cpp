// The small built-ins: VER, MEM, MODE, PROMPT, CLS, CD, ECHO, EXIT and MORE.
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/console_text.h"
#include "corvane/platform/command_shell/dos_path.h"
#include "corvane/platform/command_shell/host_report.h"

namespace corvane {
namespace {

std::string without_quotes(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c != '"') result += c;
    }
    return result;
}

bool read_file(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

void ver_command(CommandContext& context) {
    context.out.write(ver_text(context.host.kernel()));
}

void mem_command(CommandContext& context) {
    context.out.write(mem_text(context.host.meminfo()));
}

void mode_command(CommandContext& context) {
    std::string argument = trim(context.rest);
    if (!argument.empty()) {
        context.out.write("Invalid parameter - " + to_upper(argument) + "\n");
        return;
    }
    context.out.write(
        mode_text(context.host.device_names(), context.console.rows(), context.console.columns()));
}

void prompt_command(CommandContext& context) {
    std::string format = trim(context.rest);
    if (!format.empty() && format[0] == '=') format = trim(format.substr(1));
    context.state.prompt = format.empty() ? "$p$g" : format;
}

void cls_command(CommandContext& context) {
    context.console.clear();
    context.state.screen_cleared = true;
}

// CD [drive:][path]: without a path it shows the current directory.
void cd_command(CommandContext& context) {
    DosPath target = split_drive(without_quotes(trim(context.rest)));
    if (!drive_usable(context, target.drive)) return;
    std::string cwd = current_directory();
    if (target.path.empty()) {
        context.out.write(dos_form(cwd) + "\n");
        return;
    }
    if (chdir(to_linux_path(target.path, cwd).c_str()) != 0)
        context.out.write("Invalid directory\n");
}

// ECHO shows its text ("ECHO." an empty line); ECHO ON and OFF switch the prompt.
void echo_command(CommandContext& context) {
    const std::string& rest = context.rest;
    std::string word = to_lower(trim(rest));
    if (word.empty()) {
        context.out.write(context.state.echo ? "ECHO is on\n" : "ECHO is off\n");
    } else if (word == "on" || word == "off") {
        context.state.echo = word == "on";
    } else {
        bool separator = std::string_view(" \t.:;,=+/").find(rest[0]) != std::string_view::npos;
        context.out.write((separator ? rest.substr(1) : rest) + "\n");
    }
}

void exit_command(CommandContext& context) {
    context.state.exit_requested = true;
}

// MORE [file]: shows its piped input (or the file) a screenful at a time.
void more_command(CommandContext& context) {
    std::string name = without_quotes(trim(context.rest));
    std::string text;
    if (!name.empty()) {
        DosPath target = split_drive(name);
        if (!drive_usable(context, target.drive)) return;
        if (!read_file(to_linux_path(target.path, current_directory()), text)) {
            context.out.write("File not found - " + to_upper(name) + "\n");
            return;
        }
    } else if (context.input) {
        text = *context.input;
    } else {
        return;
    }
    ConsoleText console_text;
    text = console_text.clean(text) + console_text.finish();
    if (!text.empty() && text.back() != '\n') text += '\n';
    context.out.page_with("-- More --");
    context.out.write(text);
}

}  // namespace corvane
