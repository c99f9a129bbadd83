// The two ways a corvane run leaves normal control flow: ProgramEnd carries the exit status
// up to main; RuntimeFailure is a run-time failure (an error the program cannot go on from) that
// the one failure trap catches.
#pragma once

#include <stdexcept>
#include <string>

namespace corvane::platform {

// Thrown to end the program with `status`; caught only by main. It deliberately does not
// derive from std::exception, so catch (std::exception&) handlers never swallow it.
struct ProgramEnd {
    int status;
};

// A run-time failure; what() names it, for example "Illegal function call".
class RuntimeFailure : public std::runtime_error {
  public:
    explicit RuntimeFailure(const std::string& name) : std::runtime_error(name) {}
};

}  // namespace corvane::platform
