/*
 * Matches file names against DOS patterns and builds target names from them. WildcardMatch settles
 * the special DOS forms first and leaves the rest to GlobMatch, which compares the whole name
 * without treating dots specially. ApplyNameTemplate instead cuts pattern and name at their last
 * dot and forms each half by position. The functions share no state, and the views they pass
 * around point into the caller's text.
 */
#include "corvane/platform/command_shell/wildcard.h"

#include <cctype>
#include <utility>

namespace corvane::command_shell {
namespace {

// std::tolower is undefined for negative values other than EOF, which a plain char above 127 may
// be; hence the casts.
bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Glob matching with backtracking to the last '*': linear in practice, no recursion.
bool GlobMatch(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0;
    size_t star = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // Let the last '*' take one more character and retry from there. Earlier stars need no
            // second try, since their text was already matched as far left as possible.
            p = star + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// One part (base name or extension) of a target name.
std::string FormPart(std::string_view pattern, std::string_view part) {
    std::string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*') {
            // The star continues at its own position, so "a*" on "report" gives "a" and "eport".
            if (i < part.size()) result += part.substr(i);
            break;
        }
        if (pattern[i] != '?') {
            result += pattern[i];
        } else if (i < part.size()) {
            result += part[i];
        }
    }
    return result;
}

// Base name and extension, split at the last '.' (a leading '.' starts the base name).
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

std::string ApplyNameTemplate(std::string_view pattern, std::string_view name) {
    if (pattern == "*" || pattern == "*.*") return std::string(name);
    auto [patternBase, patternExtension] = SplitExtension(pattern);
    auto [base, extension] = SplitExtension(name);
    std::string result = FormPart(patternBase, base);
    std::string formed = FormPart(patternExtension, extension);
    // Adding the dot only here keeps "*." from leaving one behind.
    if (!formed.empty()) result += "." + formed;
    return result;
}

bool HasWildcards(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;
    // The length check keeps "." itself, like "..", an ordinary pattern.
    if (pattern.size() > 1 && pattern.back() == '.' && pattern != "..") {
        if (name.find('.') != std::string_view::npos) return false;
        pattern.remove_suffix(1);
    }
    return GlobMatch(pattern, name);
}

}  // namespace corvane::command_shell
