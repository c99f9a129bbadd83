#include "corvane/platform/command_shell/session_environment.h"

#include "corvane/platform/command_shell/command_line.h"

extern char** environ;

namespace corvane::command_shell {
namespace {

// The index of the variable of that name (any case), or the size when there is none.
size_t IndexOf(const std::vector<std::string>& environment, std::string_view name) {
    std::string wanted = ToLower(name);
    for (size_t i = 0; i < environment.size(); ++i) {
        size_t equals = environment[i].find('=');
        if (equals != std::string::npos && ToLower(environment[i].substr(0, equals)) == wanted)
            return i;
    }
    return environment.size();
}

}  // namespace

std::vector<std::string> ProcessEnvironment() {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
    return environment;
}

std::optional<std::string> VariableValue(const std::vector<std::string>& environment,
                                         std::string_view name) {
    size_t i = IndexOf(environment, name);
    if (i == environment.size()) return std::nullopt;
    return environment[i].substr(environment[i].find('=') + 1);
}

void SetVariable(std::vector<std::string>& environment, std::string_view name,
                 std::string_view value) {
    size_t i = IndexOf(environment, name);
    if (value.empty()) {
        if (i < environment.size()) environment.erase(environment.begin() + i);
    } else if (i < environment.size()) {
        environment[i] =
            environment[i].substr(0, environment[i].find('=') + 1) + std::string(value);
    } else {
        environment.push_back(ToUpper(name) + "=" + std::string(value));
    }
}

}  // namespace corvane::command_shell
