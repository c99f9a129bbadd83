/*
 * Formats a parsed object file for reading. The fields are walked once in file order while a load
 * position is carried from line to line, because a data word holds no address of its own: load
 * fields set the position and data words advance it. The closing summary is taken from the module
 * instead, so the upper part shows the fields as read and the lower part what they were understood
 * to mean.
 */
#include "kestrel/objtool/object_dump.h"

#include <cstdio>

#include "kestrel/objtool/hex_text.h"
#include "kestrel/output/object_format.h"

namespace kestrel::objtool {

namespace {

namespace format = object_format;

// Data tags do not get here, since field_line words those itself; a tag without a case gives an
// empty description.
const char* meaning(char tag, uint16_t word) {
    switch (tag) {
        case format::tag_start:
        case format::tag_start_k:
        case format::tag_start_compressed:
            return "program start, relocatable length";
        case format::tag_entry:
            return "entry address";
        case format::tag_reference_relocatable:
            return "external reference, chain head relocatable";
        case format::tag_reference_absolute:
            // Chain head 0 with the absolute tag marks a name that was declared but not used, the
            // same test as has_chain makes on a symbol.
            return word ? "external reference, chain head absolute" : "external reference, unused";
        case format::tag_definition_relocatable:
            return "external definition, relocatable";
        case format::tag_definition_absolute:
            return "external definition, absolute";
        case format::tag_load_absolute:
            return "load address, absolute";
        case format::tag_load_relocatable:
            return "load address, relocatable";
        case format::tag_local_relocatable:
            return "local symbol, relocatable";
        case format::tag_local_absolute:
            return "local symbol, absolute";
        default:
            return "";
    }
}

// Keeps track of where the data words go, so that each word's line shows its address.
struct load_position {
    // Stays false until the first load field, so data words before it are listed without an
    // address.
    bool known = false;
    bool relocatable = false;
    uint16_t address = 0;
};

std::string field_line(const object_field& field, load_position& at) {
    char place[16];
    // Record 0, column 1 gives "0000:01".
    std::snprintf(place, sizeof place, "%04d:%02d", field.record, field.column);
    std::string what;
    const bool data =
        field.tag == format::tag_data_absolute || field.tag == format::tag_data_relocatable;
    const bool load =
        field.tag == format::tag_load_absolute || field.tag == format::tag_load_relocatable;
    const bool relocatable = format::is_relocatable_tag(field.tag);
    if (data) {
        what = "word";
        if (at.known)
            what += std::string(" at ") + (at.relocatable ? "relocatable " : "") + hex(at.address);
        what += relocatable ? ", relocatable" : ", absolute";
        // Advanced only after the address was printed; the cast makes the word after >FFFE wrap to
        // >0000.
        at.address = static_cast<uint16_t>(at.address + 2);
    } else {
        what = meaning(field.tag, field.word);
    }
    // Replaces the whole position, so whatever was counted before this field no longer matters.
    if (load) at = {true, relocatable, field.word};
    char line[160];
    // The compressed start tag is an unprintable byte, so its value is written out as 01. The
    // temporary strings behind the c_str() calls live until the call ends.
    std::snprintf(
        line, sizeof line, "%s  %-2s  %-44s %s  %s", place,
        field.tag == format::tag_start_compressed ? "01" : std::string(1, field.tag).c_str(),
        what.c_str(), hex(field.word).c_str(), trimmed_name(field.name).c_str());
    std::string text = line;
    // A field without a name would otherwise leave the blanks of the last columns at the line's
    // end.
    return text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
}

std::string symbol_list(const char* heading, const std::vector<object_symbol>& symbols,
                        bool references) {
    std::string text = std::string(heading) + " (" + std::to_string(symbols.size()) + ")";
    for (const auto& s : symbols) {
        // Pads names to 8 columns: a 6-character name gets 2 blanks, while one of 8 or more still
        // gets 1 to keep it apart from the value.
        text += "\n  " + s.name + std::string(s.name.size() < 8 ? 8 - s.name.size() : 1, ' ');
        if (references && !has_chain(s)) {
            text += "unused";
        } else {
            text += (references ? "chain head " : "") + hex(s.value) +
                    (s.relocatable ? " relocatable" : " absolute");
        }
    }
    return text + "\n";
}

}  // namespace

std::string dump_object(const object_file& file, const object_module& module) {
    std::string text;
    load_position at;
    for (const object_field& field : file.fields) text += field_line(field, at);
    text += "\nmodule " + module.name + ", relocatable length " + hex(module.length) + " (" +
            std::to_string(module.length) + " bytes), " + std::to_string(module.word_count) +
            " words in " + std::to_string(file.records) + " records, " +
            (file.form == object_form::text ? "text" : "compressed") + " form\n";
    text += module.entry ? "entry " + hex(*module.entry) + "\n" : "no entry\n";
    text += symbol_list("definitions", module.definitions, false);
    text += symbol_list("references", module.references, true);
    text += symbol_list("local symbols", module.locals, false);
    return text;
}

}  // namespace kestrel::objtool
