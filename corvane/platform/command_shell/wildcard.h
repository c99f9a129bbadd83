// DOS file name patterns: * and ? matched case-insensitively, "*.*" for every name and a
// trailing "." for names without an extension; and patterns as the new names of COPY and
// REN ("*.bak").
#pragma once

#include <string>
#include <string_view>

namespace corvane::command_shell {

bool HasWildcards(std::string_view pattern);

// True when `name` matches the DOS pattern.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The name that `pattern` makes of `name`, as DOS forms a target name: base name and
// extension (after the last '.') are formed apart; in each, '?' takes the character of
// `name` at that place, '*' the rest of that part, other characters stand for themselves.
// "*" alone and "*.*" keep the name: ("*.bak", "a.txt") -> "a.bak", ("x?.*", "ab.c") -> "xb.c".
std::string ApplyNameTemplate(std::string_view pattern, std::string_view name);

}  // namespace corvane::command_shell
