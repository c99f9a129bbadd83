// What the object-reader fuzz target and the regression test do with one input: read it as an
// object file, and when it is sound dump it, disassemble it, link it alone and with a copy of
// itself, and write every image form. Nothing touches a file.
#pragma once

#include <string_view>

namespace kestrel::objtool {

void exercise_object_input(std::string_view bytes);

}  // namespace kestrel::objtool
