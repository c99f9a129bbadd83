// The readable form of an object file: one line per field (record and column, tag, what the
// field means, its address or word, its name), then a summary of the module.
#pragma once

#include <string>

#include "kestrel/objtool/object_module.h"
#include "kestrel/objtool/object_reader.h"

namespace kestrel::objtool {

std::string dump_object(const object_file& file, const object_module& module);

}  // namespace kestrel::objtool
