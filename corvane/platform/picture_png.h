// Writes a composed picture as a PNG file (libpng): headless snapshots and the window's
// screenshots.
#pragma once

#include <string>

#include "corvane/platform/display_picture.h"

namespace corvane::platform {

// Writes pixels of 0xAARRGGBB (alpha ignored) as an 8-bit RGB PNG; false when the file
// cannot be written.
bool WritePng(const DisplayPicture& picture, const std::string& path);

}  // namespace corvane::platform
