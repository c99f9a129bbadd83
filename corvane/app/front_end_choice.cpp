/*
 * Turns environment variables into one owned front end. A named display goes straight to its
 * maker, while an unset one tries the window and then the terminal. A maker that fails returns
 * null and leaves its reason in the caller's string, which ChooseFrontEnd passes up or joins into
 * one message.
 */
#include "corvane/app/front_end_choice.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "corvane/platform/headless/headless_front_end.h"
#include "corvane/platform/headless/script.h"
#include "corvane/platform/system_clock.h"
#include "corvane/platform/terminal/terminal_front_end.h"
#include "corvane/platform/window/open_window.h"

namespace corvane::app {

namespace {

// An unset variable and an empty one look the same to callers, since both give an empty string.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

// The host's local time now, in seconds since 1970-01-01 00:00:00 local time.
double HostLocalSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so December 2026 arrives as 126 and 11 and
    // becomes 2026 and 12.
    platform::CivilTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
    return platform::FromCivilTime(t);
}

std::unique_ptr<platform::FrontEnd> MakeHeadless(std::string& error) {
    std::vector<platform::ScriptStep> steps;
    std::string path = Environment("CORVANE_SCRIPT");
    if (!path.empty()) {
        // Only a regular file: opening a FIFO would wait for a writer, a directory reads as
        // empty.
        std::error_code ignored;
        // The error_code overload does not throw; a missing path gives false and ends in the same
        // message as an unreadable file.
        bool regular = std::filesystem::is_regular_file(path, ignored);
        std::ifstream in;
        if (regular) in.open(path);
        if (!regular || !in) {
            error = "cannot read the script " + path;
            return nullptr;
        }
        try {
            steps = platform::ParseScript(in);
        } catch (const platform::ScriptError& e) {
            error = std::string("script ") + e.what();
            return nullptr;
        }
    }
    // Without a script path the steps stay empty, which is not an error.
    return std::make_unique<platform::HeadlessFrontEnd>(std::move(steps), HostLocalSeconds());
}

std::unique_ptr<platform::FrontEnd> MakeWindow(std::string& error) {
    return platform::OpenWindowFrontEnd(&error);
}

std::unique_ptr<platform::FrontEnd> MakeTerminal(std::string& error) {
    return platform::TerminalFrontEnd::Open(&error);
}

}  // namespace

std::unique_ptr<platform::FrontEnd> ChooseFrontEnd(std::string& error) {
    std::string display = Environment("CORVANE_DISPLAY");
    // A named display has no fallback: if its maker fails, the run ends with that maker's message.
    if (display == "headless") return MakeHeadless(error);
    if (display == "window") return MakeWindow(error);
    if (display == "terminal") return MakeTerminal(error);
    if (!display.empty()) {
        error = "CORVANE_DISPLAY must be headless, window or terminal, not " + display;
        return nullptr;
    }
    // Each attempt fills its own string, so the final message can give both reasons. Headless is
    // not tried here; it has to be asked for.
    std::string windowError;
    if (auto window = MakeWindow(windowError)) return window;
    std::string terminalError;
    if (auto terminal = MakeTerminal(terminalError)) return terminal;
    error = "no display to show on (" + windowError + "; " + terminalError +
            "); set CORVANE_DISPLAY=window, terminal or headless";
    return nullptr;
}

}  // namespace corvane::app
