/*
 * Copies characters or attributes out of single screen cells, so that tests can compare them with
 * plain strings and numbers.
 */
#include "corvane/testing/screen_reading.h"

namespace corvane::testing {

std::string RowText(const platform::TextScreen& screen, int row, int first, int last) {
    if (last == 0) last = screen.Columns();
    std::string text;
    for (int c = first; c <= last; ++c) text += static_cast<char>(screen.Cell(row, c).character);
    return text;
}

std::uint8_t AttrAt(const platform::TextScreen& screen, int row, int column) {
    return screen.Cell(row, column).attribute;
}

bool AttrRun(const platform::TextScreen& screen, int row, int first, int last,
             std::uint8_t attribute) {
    // An empty range, with first beyond last, counts as a match.
    for (int c = first; c <= last; ++c)
        if (screen.Cell(row, c).attribute != attribute) return false;
    return true;
}

std::string Cp(int code, int count) {
    // Codes above 127 go through the same cast to char as in RowText, so the two strings compare
    // equal.
    return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

}  // namespace corvane::testing
