/*
 * Renders the text grid, its attribute bytes and a tone list as plain strings, and writes such a
 * string to disk. The formatters touch no file, so a result can be compared in memory; only
 * WriteTextFile can report a failure.
 */
#include "corvane/platform/headless/snapshot.h"

#include <cstdio>
#include <fstream>

#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/text_screen.h"

namespace corvane::platform {

std::string TextSnapshot(const TextScreen& screen) {
    std::string out;
    for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= screen.Columns(); ++column) {
            out += Cp437ToUtf8(screen.Cell(row, column).character);
        }
        out += '\n';
    }
    return out;
}

std::string AttrSnapshot(const TextScreen& screen) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= screen.Columns(); ++column) {
            std::uint8_t a = screen.Cell(row, column).attribute;
            // The high half comes first, so the pair reads as the byte in hex: 0x1E gives indexes
            // 1 and 14, written "1E".
            out += hex[a >> 4];
            out += hex[a & 0x0F];
        }
        out += '\n';
    }
    return out;
}

std::string SoundListing(const std::vector<Tone>& tones) {
    std::string out;
    char line[64];
    for (const Tone& t : tones) {
        std::snprintf(line, sizeof line, "%.4f %.2f %.4f\n", t.start,
                      static_cast<double>(t.frequency), t.duration);
        out += line;
    }
    return out;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    // Binary mode writes '\n' as a single byte on every platform, so the same text gives the same
    // file.
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();  // a write that fails while the buffer is flushed counts too
    return !out.fail();
}

}  // namespace corvane::platform
