// libFuzzer target: arbitrary bytes as an object file, through the reader, the dump, the
// disassembler, the linker and the image writers (object_fuzz_input.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kestrel/objtool/fuzz/object_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestrel::objtool::exercise_object_input(
        std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
