// The map file of a link (each module's base and length, every definition's final address, the
// entry addresses) and the summary the link prints.
#pragma once

#include <string>

#include "kestrel/objtool/linker.h"

namespace kestrel::objtool {

std::string link_map(const link_result& linked);

// Image name and address range, then one line per entry address.
std::string link_summary(const link_result& linked, const std::string& image_path);

}  // namespace kestrel::objtool
