// How the assembler's fuzz target turns an input into a run: the first byte picks the options
// (case folding, MDEX numbers, label length, a small symbol table, cross-reference, compressed
// object, the conventions of option E), the rest is the source. The regression test replays kept
// findings the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

inline std::vector<std::string> fuzz_arguments(uint8_t selector) {
    std::vector<std::string> args = {"FUZZ"};
    std::string letters = "-";
    if (selector & 1) letters += 'C';
    if (selector & 2) letters += 'M';
    if (selector & 4) letters += "L32";
    if (selector & 8) letters += "T20";
    if (selector & 16) letters += 'X';
    if (selector & 32) letters += 'B';
    if (selector & 64) letters += 'E';
    if (letters.size() > 1) args.push_back(letters);
    return args;
}

}  // namespace kestrel
