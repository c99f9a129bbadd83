// Conversion of UTF-8 text (scripts, command output) into code page 437 bytes for the
// text screen.
#pragma once

#include <string>
#include <string_view>

namespace corvane::platform {

// Each character of `utf8` as its code page 437 byte (ASCII as it is); characters without
// one, and malformed bytes, become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace corvane::platform
