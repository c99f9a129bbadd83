// The expected screen of a test, built cell by cell from the layout tables the tests hold
// themselves (not from the programs' code), and its comparison with the text screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/text_screen.h"

namespace corvane::demos_graphics {

using corvane::platform::Cp437ToUtf8;
using corvane::platform::TextAttribute;
using corvane::platform::TextCell;
using corvane::platform::TextScreen;

class ScreenGrid {
  public:
    ScreenGrid(int foreground, int background) : cells_(25 * 80) {
        Fill(1, 25, 1, 80, ' ', foreground, background);
    }

    // Character `code` in `foreground` on `background` over a rectangle (1-based, inclusive).
    void Fill(int firstRow, int lastRow, int firstColumn, int lastColumn, int code, int foreground,
              int background) {
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstColumn; c <= lastColumn; ++c)
                At(r, c) = TextCell{static_cast<std::uint8_t>(code),
                                    TextAttribute(foreground, background)};
    }
    void Put(int row, int column, int code, int foreground, int background) {
        Fill(row, row, column, column, code, foreground, background);
    }
    void Text(int row, int column, const std::string& text, int foreground, int background) {
        for (std::size_t i = 0; i < text.size(); ++i)
            Put(row, column + static_cast<int>(i), static_cast<unsigned char>(text[i]), foreground,
                background);
    }
    // Only the character, keeping the attribute.
    void Character(int row, int column, int code) {
        At(row, column).character = static_cast<std::uint8_t>(code);
    }

    TextCell Cell(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
    }

  private:
    TextCell& At(int row, int column) {
        return cells_[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
    }
    std::vector<TextCell> cells_;
};

// Every cell of the screen equals the grid; the first differing cells are reported.
inline ::testing::AssertionResult SameScreen(const TextScreen& screen, const ScreenGrid& grid) {
    int differences = 0;
    std::string report;
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            TextCell want = grid.Cell(r, c), got = screen.Cell(r, c);
            if (want == got) continue;
            if (++differences <= 8) {
                report += "\n  row " + std::to_string(r) + " column " + std::to_string(c) +
                          ": want " + std::to_string(want.character) + "/" +
                          std::to_string(want.attribute) + ", got " +
                          std::to_string(got.character) + "/" + std::to_string(got.attribute);
            }
        }
    }
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " cells differ" << report;
}

// The grid in the form of the headless front end's "snap text" and "snap attr" files.
inline std::string GridText(const ScreenGrid& grid) {
    std::string out;
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) out += Cp437ToUtf8(grid.Cell(r, c).character);
        out += '\n';
    }
    return out;
}

inline std::string GridAttr(const ScreenGrid& grid) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            std::uint8_t a = grid.Cell(r, c).attribute;
            out += hex[a >> 4];
            out += hex[a & 0x0F];
        }
        out += '\n';
    }
    return out;
}

// A scenario's expected file, "" when it cannot be read.
inline std::string ScenarioFile(const std::string& scenario, const std::string& name) {
    std::ifstream in(
        std::string(CORVANE_DEMOS_GRAPHICS_SCENARIOS) + "/" + scenario + "/expected/" + name,
        std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace corvane::demos_graphics
