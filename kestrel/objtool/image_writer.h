// Writes a linked memory image: raw bytes from the lowest to the highest loaded address (gaps
// as zero bytes), Intel HEX, or Motorola S-records with 16-bit addresses. HEX and S-records
// hold only the loaded bytes, 16 to a line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kestrel/objtool/linker.h"

namespace kestrel::objtool {

enum class image_format { binary, intel_hex, srecord };

std::string binary_image(const memory_image& image);

// Data records (type 00) and the end-of-file record.
std::string intel_hex_image(const memory_image& image);

// An S0 header with `header` text, S1 data records, an S5 record count and an S9 end record
// that carries the entry address (0 without one).
std::string srecord_image(const memory_image& image, const std::string& header,
                          std::optional<uint16_t> entry);

}  // namespace kestrel::objtool
