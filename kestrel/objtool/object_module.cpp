/*
 * Folds the flat field list into a module in a single pass. Each field goes through add_field in
 * file order, and the order matters: a load field opens a segment and the data words after it are
 * appended to that last segment. The first fault ends the pass, so the module then holds only what
 * came before it.
 */
#include "kestrel/objtool/object_module.h"

#include "kestrel/output/object_format.h"

namespace kestrel::objtool {

namespace {

namespace format = object_format;

void add_fault(std::vector<object_fault>& faults, const object_field& field,
               const std::string& message) {
    faults.push_back({field.record, field.column, message});
}

// Adds a data word to the current segment; false when the words would pass >FFFF.
bool add_word(object_module& module, const object_field& field, std::vector<object_fault>& faults) {
    if (module.segments.empty()) {
        add_fault(faults, field, "data word before any load address");
        return false;
    }
    object_segment& segment = module.segments.back();
    // Counts the word about to be added. In a segment at >FFFC a second word gives >FFFC + 4 =
    // >10000 and still fits, a third gives >10002 and is refused. The sum is wider than 16 bits,
    // so it does not wrap. For a relocatable segment this bounds the offset, not the final
    // address.
    if (segment.address + 2 * (segment.words.size() + 1) > 0x10000) {
        add_fault(faults, field, "the words run past address >FFFF");
        return false;
    }
    segment.words.push_back({field.word, format::is_relocatable_tag(field.tag)});
    ++module.word_count;
    return true;
}

object_symbol symbol_of(const object_field& field) {
    return {field.tag, trimmed_name(field.name), field.word, format::is_relocatable_tag(field.tag)};
}

// One field; false stops the interpretation at a fault.
bool add_field(object_module& module, const object_field& field,
               std::vector<object_fault>& faults) {
    switch (field.tag) {
        case format::tag_start:
        case format::tag_start_k:
        case format::tag_start_compressed:
            module.name = trimmed_name(field.name);
            module.length = field.word;
            return true;
        case format::tag_load_absolute:
        case format::tag_load_relocatable:
            if (field.word & 1) {
                add_fault(faults, field, "odd load address");
                return false;
            }
            // The segment is opened even if no data word follows, so users of the module must
            // expect empty ones.
            module.segments.push_back({format::is_relocatable_tag(field.tag), field.word, {}});
            return true;
        case format::tag_data_absolute:
        case format::tag_data_relocatable:
            return add_word(module, field, faults);
        case format::tag_entry:
            // The optional tells an entry at address 0 from no entry at all.
            if (module.entry) {
                add_fault(faults, field, "a second entry field");
                return false;
            }
            module.entry = field.word;
            return true;
        case format::tag_reference_relocatable:
        case format::tag_reference_absolute:
            module.references.push_back(symbol_of(field));
            return true;
        case format::tag_definition_relocatable:
        case format::tag_definition_absolute:
            module.definitions.push_back(symbol_of(field));
            return true;
        // Takes every tag not listed above, and so relies on the reader having refused unknown
        // ones.
        default:  // the local symbol tags
            module.locals.push_back(symbol_of(field));
            return true;
    }
}

}  // namespace

object_module build_module(const object_file& file, std::vector<object_fault>& faults) {
    object_module module;
    for (const object_field& field : file.fields) {
        // On a fault the partly filled module is still returned; only the fault list tells the
        // caller that it is incomplete.
        if (!add_field(module, field, faults)) break;
    }
    return module;
}

}  // namespace kestrel::objtool
