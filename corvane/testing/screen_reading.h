// Reading the text screen back in tests: a row's characters or attributes, and runs of one
// code page 437 character to compare them with.
#pragma once

#include <cstdint>
#include <string>

#include "corvane/platform/text_screen.h"

namespace corvane::testing {

// Characters of `row` from `first` to `last` (1-based, inclusive; 0 means the last column) as
// code page 437 bytes.
std::string RowText(const platform::TextScreen& screen, int row, int first = 1, int last = 0);

std::uint8_t AttrAt(const platform::TextScreen& screen, int row, int column);

// True when every cell of the range has attribute `attribute`.
bool AttrRun(const platform::TextScreen& screen, int row, int first, int last,
             std::uint8_t attribute);

// `count` copies of code page 437 character `code`.
std::string Cp(int code, int count = 1);

}  // namespace corvane::testing
