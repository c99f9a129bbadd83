// The environment of one interpreter session: a copy of the process's environment that SET
// changes and that the programs the session starts inherit; it ends with the session.
// Names are matched ignoring case, as on DOS; a new name is stored in upper case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::command_shell {

// The process's environment as "NAME=value" strings, in its order.
std::vector<std::string> ProcessEnvironment();

// The value of the variable `name` (any case), or nothing.
std::optional<std::string> VariableValue(const std::vector<std::string>& environment,
                                         std::string_view name);

// Sets `name` to `value`; an empty value removes the variable. An existing variable keeps
// the spelling of its name and its place; a new one is added at the end in upper case.
void SetVariable(std::vector<std::string>& environment, std::string_view name,
                 std::string_view value);

}  // namespace corvane::command_shell
