// The script that drives a headless run: one step per line (clock, key, type, idle, wait,
// snap text|attr|png, sound, memory), parsed up front so that a bad script fails before the
// program starts.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::platform {

// The longest `wait` step: virtual time passes one poll at a time while the program runs, so a
// wait without bound would never end.
inline constexpr double kLongestWait = 3600.0;

enum class StepKind { Clock, Keys, Idle, Wait, SnapText, SnapAttr, SnapPng, Sound, Memory };

struct ScriptStep {
    StepKind kind;
    int line = 0;                   // line number in the script, for messages
    std::vector<std::string> keys;  // Keys: each "x" or "\0" + scan code
    double seconds = 0.0;           // Clock: local seconds since 1970; Wait: the duration
    std::string file;               // snaps and Sound
    std::int64_t largestBlock = 0;  // Memory
    std::int64_t textSpace = 0;     // Memory
};

class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

// The key named `name` (Esc Enter Tab Backspace Space Up Down Left Right Home End PgUp PgDn
// Ins Del F1-F12, any case) or a single character (UTF-8, mapped to code page 437).
// Returns "" for an unknown name.
std::string KeyFromName(const std::string& name);

// Throws ScriptError naming the line of the first fault.
std::vector<ScriptStep> ParseScript(std::istream& in);

}  // namespace corvane::platform
