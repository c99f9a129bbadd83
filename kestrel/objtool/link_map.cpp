/*
 * Formats a finished link as text, with column tables for the map and a few lines for the summary.
 */
#include "kestrel/objtool/link_map.h"

#include "kestrel/objtool/hex_text.h"

namespace kestrel::objtool {

namespace {

std::string padded(const std::string& text, size_t width) {
    // A text that fills its column still gets one space, so it cannot run into the next value.
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text + " ";
}

}  // namespace

std::string link_map(const link_result& linked) {
    std::string text = "MODULE    BASE   LENGTH  FILE\n";
    for (const placed_module& m : linked.modules) {
        // The widths follow the headings: 10 for the name, then five characters from hex and two
        // spaces under "BASE   ".
        text += padded(m.name, 10) + hex(m.base) + "  " + hex(m.length) + "   " + m.file + "\n";
    }
    text += "\nDEFINITION  ADDRESS  MODULE\n";
    for (const placed_symbol& d : linked.definitions) {
        text += padded(d.name, 12) + hex(d.address) + "    " + d.module + "\n";
    }
    text += "\nENTRY   MODULE\n";
    for (const placed_module& m : linked.modules) {
        if (m.entry) text += hex(*m.entry) + "   " + m.name + "\n";
    }
    return text;
}

std::string link_summary(const link_result& linked, const std::string& image_path) {
    // The image must have loaded bytes: for an empty one the range would read >0000 to >FFFF.
    std::string text = image_path + ": " + hex(linked.image.first()) + " to " +
                       hex(linked.image.last()) + ", " + std::to_string(linked.modules.size()) +
                       (linked.modules.size() == 1 ? " module\n" : " modules\n");
    for (const placed_module& m : linked.modules) {
        if (m.entry) text += "entry " + hex(*m.entry) + " (module " + m.name + ")\n";
    }
    return text;
}

}  // namespace kestrel::objtool
