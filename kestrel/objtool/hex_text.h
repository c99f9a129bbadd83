// How kestrel-obj shows a word or an address in its messages, dumps, maps and disassembly:
// ">" and upper-case hexadecimal digits, at least four (a sum above >FFFF shows all of its).
#pragma once

#include <cstdio>
#include <string>

namespace kestrel::objtool {

inline std::string hex(unsigned long value) {
    char text[24];
    std::snprintf(text, sizeof text, ">%04lX", value);
    return text;
}

}  // namespace kestrel::objtool
