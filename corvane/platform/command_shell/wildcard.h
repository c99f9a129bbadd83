// DOS file name patterns: * and ? matched case-insensitively, "*.*" for every name and a
// trailing "." for names without an extension.
#pragma once

#include <string_view>

namespace corvane {

bool has_wildcards(std::string_view pattern);

// True when `name` matches the DOS pattern.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace corvane
