// Writes a picture of 0xFFRRGGBB pixels as an 8-bit RGB PNG file, and picks the name of
// the next screenshot file in the current directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<uint32_t>& pixels);

// "corvane-YYYYMMDD-HHMMSS.png" for the local time `now`, with "-2", "-3", ... added when a
// file of that name already exists.
std::string NextScreenshotName(long long now);

}  // namespace corvane
