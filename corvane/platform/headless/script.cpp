/*
 * Turns script text into a list of steps, and key names into the strings that are put in the key
 * buffer. ParseScript reads line by line, drops blank and comment lines and passes the others to
 * ParseStep, which chooses by the first word and hands key, snap and clock arguments to their own
 * parsers. A fault throws ScriptError with its line number, so the caller gets either the complete
 * list or none of it.
 */
#include "corvane/platform/headless/script.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "corvane/platform/key_input.h"
#include "corvane/platform/system_clock.h"
#include "corvane/platform/utf8_text.h"

namespace corvane::platform {

namespace {

// A character of 0 or more wins; the scan code is used only when the character is -1.
struct NamedKey {
    const char* name;
    int character;  // plain character, or -1
    int scan;       // scan code of an extended key
};

// Names must be in lower case here, because KeyFromName lowers the input before comparing. F1 to
// F10 are absent since it computes them.
const NamedKey namedKeys[] = {
    {"esc", key::Escape, 0},          {"enter", key::Enter, 0},  {"tab", key::Tab, 0},
    {"backspace", key::Backspace, 0}, {"space", ' ', 0},         {"up", -1, scan::Up},
    {"down", -1, scan::Down},         {"left", -1, scan::Left},  {"right", -1, scan::Right},
    {"home", -1, scan::Home},         {"end", -1, scan::End},    {"pgup", -1, scan::PageUp},
    {"pgdn", -1, scan::PageDown},     {"ins", -1, scan::Insert}, {"del", -1, scan::Delete},
    {"f11", -1, scan::F11},           {"f12", -1, scan::F12},
};

std::string Lower(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char may hold
    // for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string RestOfLine(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    // Only the one blank that separates the command from its text goes; further blanks belong to
    // the text, so type can begin with a space.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    return rest;
}

// Drops a trailing " # comment" and surrounding blanks.
std::string StripComment(const std::string& line) {
    // A # counts as a comment only after a blank. In "key #" the separating blank is already gone,
    // so the # remains and names a key.
    std::size_t hash = line.find(" #");
    std::string text = hash == std::string::npos ? line : line.substr(0, hash);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

double ParseClock(const std::string& date, const std::string& time, int line) {
    // Zero initialisation supplies midnight when the script gives a date without a time.
    CivilTime t{};
    if (std::sscanf(date.c_str(), "%d-%d-%d", &t.year, &t.month, &t.day) != 3 ||
        (!time.empty() &&
         std::sscanf(time.c_str(), "%d:%d:%d", &t.hour, &t.minute, &t.second) != 3) ||
        t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) {
        throw ScriptError(line, "clock wants YYYY-MM-DD HH:MM:SS");
    }
    return FromCivilTime(t);
}

// One step may hold several keys: "key up up enter" gives three entries in that order. The step
// comes in with its line number set, which the errors need.
ScriptStep ParseKeys(std::istringstream& words, ScriptStep step) {
    step.kind = StepKind::Keys;
    std::string name;
    while (words >> name) {
        std::string key = KeyFromName(name);
        if (key.empty()) throw ScriptError(step.line, "unknown key " + name);
        step.keys.push_back(key);
    }
    if (step.keys.empty()) throw ScriptError(step.line, "key needs at least one key name");
    return step;
}

ScriptStep ParseSnap(std::istringstream& words, ScriptStep step) {
    std::string form;
    // A missing word leaves the file name empty, which is tested only after the form, so a bare
    // "snap" is reported as a wrong form.
    words >> form >> step.file;
    if (form == "text") {
        step.kind = StepKind::SnapText;
    } else if (form == "attr") {
        step.kind = StepKind::SnapAttr;
    } else if (form == "png") {
        step.kind = StepKind::SnapPng;
    } else {
        throw ScriptError(step.line, "snap wants text, attr or png");
    }
    if (step.file.empty()) throw ScriptError(step.line, "snap needs a file name");
    return step;
}

ScriptStep ParseStep(const std::string& raw, int line) {
    ScriptStep step;
    // Idle is the starting kind, which lets the idle command return the step unchanged.
    step.kind = StepKind::Idle;
    step.line = line;
    std::istringstream words(raw);
    std::string command;
    words >> command;
    if (command == "type") {
        step.kind = StepKind::Keys;
        // Each code page 437 character becomes a key of its own. This returns before comments are
        // stripped, so a # and trailing blanks are typed too.
        for (char c : Utf8ToCp437(RestOfLine(words))) step.keys.emplace_back(1, c);
        return step;
    }
    std::istringstream rest(StripComment(RestOfLine(words)));
    if (command == "key") return ParseKeys(rest, step);
    if (command == "snap") return ParseSnap(rest, step);
    if (command == "idle") return step;
    if (command == "clock") {
        std::string date, time;
        rest >> date >> time;
        step.kind = StepKind::Clock;
        step.seconds = ParseClock(date, time, line);
        return step;
    }
    if (command == "wait") {
        step.kind = StepKind::Wait;
        // Both limits are allowed. Writing the test as "not inside the range" also turns away a
        // NaN, which would pass a check for too small or too large.
        if (!(rest >> step.seconds) || !(step.seconds >= 0 && step.seconds <= kLongestWait)) {
            throw ScriptError(line, "wait wants a number of seconds from 0 to 3600");
        }
        return step;
    }
    if (command == "sound") {
        step.kind = StepKind::Sound;
        if (!(rest >> step.file)) throw ScriptError(line, "sound needs a file name");
        return step;
    }
    if (command == "memory") {
        step.kind = StepKind::Memory;
        if (!(rest >> step.largestBlock >> step.textSpace)) {
            throw ScriptError(line, "memory wants two byte counts");
        }
        return step;
    }
    throw ScriptError(line, "unknown step " + command);
}

}  // namespace

// Looks in the table first, then tries F1 to F10, then takes the name as a single character.
std::string KeyFromName(const std::string& name) {
    std::string lower = Lower(name);
    for (const NamedKey& k : namedKeys) {
        if (lower != k.name) continue;
        if (k.character >= 0) return std::string(1, static_cast<char>(k.character));
        return ExtendedKey(k.scan);
    }
    // The length test lets a plain "f" fall through to the single character below.
    if (lower.size() >= 2 && lower[0] == 'f' &&
        std::isdigit(static_cast<unsigned char>(lower[1]))) {
        int n = std::atoi(lower.c_str() + 1);
        // Rebuilding the name rejects what atoi lets pass: "f01" and "f1x" both read as 1 but
        // differ from "f1". For "f5" the scan code is F1 + 4.
        if (n >= 1 && n <= 10 && lower == "f" + std::to_string(n))
            return ExtendedKey(scan::F1 + n - 1);
    }
    // Uses the name as given and not the lowered copy, so "A" stays a capital. A longer unknown
    // word converts to several bytes and gives "".
    std::string c = Utf8ToCp437(name);
    return c.size() == 1 ? c : "";
}

std::vector<ScriptStep> ParseScript(std::istream& in) {
    std::vector<ScriptStep> steps;
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Skipped lines are counted too, so that messages match the line numbers of the script.
        ++line;
        // Removes the carriage return that Windows line endings leave behind, which type would
        // otherwise send as a key.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        steps.push_back(ParseStep(raw.substr(first), line));
    }
    return steps;
}

}  // namespace corvane::platform
