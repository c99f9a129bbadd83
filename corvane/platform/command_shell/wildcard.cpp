/*
 * Tests a name against a DOS pattern, ignoring letter case. The special dot forms are settled
 * first, and what remains goes to a glob matcher that must use up both pattern and name.
 */
#include "corvane/platform/command_shell/wildcard.h"

#include <cctype>

namespace corvane::command_shell {
namespace {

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
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // With "*ab" and "aab", b fails against the second a, so the retry starts at index 1
            // and succeeds.
            p = star + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool HasWildcards(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;
    // "*." asks for a name without a dot; "." and ".." are matched literally.
    if (pattern.size() > 1 && pattern.back() == '.' && pattern != "..") {
        if (name.find('.') != std::string_view::npos) return false;
        pattern.remove_suffix(1);
    }
    return GlobMatch(pattern, name);
}

}  // namespace corvane::command_shell
