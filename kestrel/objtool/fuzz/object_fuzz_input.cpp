/*
 * Runs the object tools one after another on a single input and drops what they return, so only a
 * failure inside them shows.
 */
#include "kestrel/objtool/fuzz/object_fuzz_input.h"

#include <memory>

#include "kestrel/objtool/disassembler.h"
#include "kestrel/objtool/image_writer.h"
#include "kestrel/objtool/link_map.h"
#include "kestrel/objtool/linker.h"
#include "kestrel/objtool/object_dump.h"
#include "kestrel/objtool/object_module.h"
#include "kestrel/objtool/object_reader.h"

namespace kestrel::objtool {

void exercise_object_input(std::string_view bytes) {
    object_file file = read_object(bytes);
    if (!file.ok()) return;
    object_module module = build_module(file, file.faults);
    // build_module gets the file's own fault list, so the file is tested again after it.
    if (!file.ok()) return;
    dump_object(file, module);
    disassemble(disassembly_of_module(module, false));
    // At most >1000 bytes from >1000 end by >2000, inside the 16-bit range.
    disassemble(disassembly_of_image(std::string(bytes.substr(0, 0x1000)), 0x1000));
    for (int copies : {1, 2}) {
        const std::vector<link_input> inputs(copies, link_input{"FUZZ.OBJ", module});
        const auto linked = std::make_unique<link_result>(link_modules(inputs, {}));
        // Two copies that define the same name are refused, which ends only this round.
        if (!linked->errors.empty() || linked->image.empty()) continue;
        link_map(*linked);
        link_summary(*linked, "FUZZ.BIN");
        binary_image(linked->image);
        intel_hex_image(linked->image);
        srecord_image(linked->image, module.name, linked->modules[0].entry);
    }
}

}  // namespace kestrel::objtool
