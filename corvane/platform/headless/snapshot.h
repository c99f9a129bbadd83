// Snapshots of the machine model for headless runs and tests: the text grid as UTF-8 text,
// the attribute bytes as hex, and the tone list (the PNG picture comes from display_picture.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/platform/music_player.h"

namespace corvane::platform {

class TextScreen;

// One line per row, code page 437 mapped to Unicode, every column written.
std::string TextSnapshot(const TextScreen& screen);

// One line per row, two upper-case hex digits per cell, no separators.
std::string AttrSnapshot(const TextScreen& screen);

// One tone per line: start seconds, frequency in Hz, duration seconds.
std::string SoundListing(const std::vector<Tone>& tones);

// Writes `text` to `path`; false when it cannot be written.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace corvane::platform
