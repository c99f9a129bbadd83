// Snapshots of the machine model for headless runs and tests: the text grid as UTF-8 text,
// the attribute bytes as hex, the picture a display would show as a PNG, and the tone list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/platform/music_player.h"

namespace corvane {

class TextScreen;
class GraphicsScreen;
class CharacterRom;

// One line per row, code page 437 mapped to Unicode, every column written.
std::string TextSnapshot(const TextScreen& screen);

// One line per row, two upper-case hex digits per cell, no separators.
std::string AttrSnapshot(const TextScreen& screen);

// One tone per line: start seconds, frequency in Hz, duration seconds.
std::string SoundListing(const std::vector<Tone>& tones);

// The picture as 0xRRGGBB pixels. Text modes: 9x16 cells (720 x 400; 40-column cells twice as
// wide), blinking characters shown in their visible phase, no cursor. Graphics modes: the
// mode's pixels with the palette applied.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
Picture RenderPicture(const TextScreen& screen, const GraphicsScreen& graphics,
                      const CharacterRom& rom);

// Writes `picture` as an 8-bit RGB PNG. Returns false when the file cannot be written.
bool WritePng(const Picture& picture, const std::string& path);

// Writes `text` to `path`; false when it cannot be written.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace corvane
