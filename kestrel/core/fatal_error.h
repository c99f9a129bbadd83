// The one way out of a run for unrecoverable conditions. fatal_exit throws fatal_error; the
// driver catches it at the top and performs the fatal exit sequence (or, with an empty message,
// the normal completion).
#pragma once

#include <stdexcept>
#include <string>

namespace kestrel {

class fatal_error : public std::runtime_error {
  public:
    explicit fatal_error(const std::string& message) : std::runtime_error(message) {}
};

// Ends the run: with a message as a fatal error (status 1), with an empty one normally.
[[noreturn]] void fatal_exit(const std::string& message);

}  // namespace kestrel
