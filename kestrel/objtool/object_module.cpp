/*
 * Sorts the flat list of fields into a module. Load addresses open segments, data words go to the
 * segment opened last, and symbols are divided by tag, so the result depends on file order. The
 * first field that cannot be followed adds a fault at its record and column and ends the work.
 */
#include "object_module.h"

namespace kestrel::objtool {

namespace {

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
    // Counts the new word too: a segment at >FFFC takes two words, the second ending exactly at
    // 0x10000, and a third is a fault.
    if (segment.address + 2 * (segment.words.size() + 1) > 0x10000) {
        add_fault(faults, field, "the words run past address >FFFF");
        return false;
    }
    segment.words.push_back({field.word, field.tag == 'C'});
    ++module.word_count;
    return true;
}

object_symbol symbol_of(const object_field& field) {
    // The tag alone carries the relocation mark: 3, 5 and G are the relocatable twins of 4, 6 and
    // H.
    const bool relocatable = field.tag == '3' || field.tag == '5' || field.tag == 'G';
    return {field.tag, trimmed_name(field.name), field.word, relocatable};
}

// One field; false stops the interpretation at a fault.
bool add_field(object_module& module, const object_field& field,
               std::vector<object_fault>& faults) {
    switch (field.tag) {
        case '0':
        case 'K':
        case 0x01:
            module.name = trimmed_name(field.name);
            module.length = field.word;
            return true;
        case '9':
        case 'A':
            // Words lie at even addresses, and the linker finds a word's cell by halving its
            // address, so an odd one would be lost there.
            if (field.word & 1) {
                add_fault(faults, field, "odd load address");
                return false;
            }
            // Opens a new segment even when it continues the previous one; it stays empty if no
            // data word follows.
            module.segments.push_back({field.tag == 'A', field.word, {}});
            return true;
        case 'B':
        case 'C':
            return add_word(module, field, faults);
        case '1':
            if (module.entry) {
                add_fault(faults, field, "a second entry field");
                return false;
            }
            // Kept as written, since the tag does not say whether it is relocatable; the linker
            // decides that from the module's length.
            module.entry = field.word;
            return true;
        case '3':
        case '4':
            module.references.push_back(symbol_of(field));
            return true;
        case '5':
        case '6':
            module.definitions.push_back(symbol_of(field));
            return true;
        // Takes any tag not listed above, so a new kind of field needs its own case.
        default:  // 'G', 'H'
            module.locals.push_back(symbol_of(field));
            return true;
    }
}

}  // namespace

object_module build_module(const object_file& file, std::vector<object_fault>& faults) {
    object_module module;
    for (const object_field& field : file.fields) {
        // After a fault the module holds just what came before it, so callers must check the
        // faults before using it.
        if (!add_field(module, field, faults)) break;
    }
    return module;
}

}  // namespace kestrel::objtool
