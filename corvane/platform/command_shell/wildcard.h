// DOS file name patterns: * and ? matched case-insensitively, "*.*" for every name and a
// trailing "." for names without an extension.
#pragma once

#include <string_view>

namespace corvane::command_shell {

bool HasWildcards(std::string_view pattern);

// True when `name` matches the DOS pattern.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace corvane::command_shell
