/*
 * Turns the object reader's result into one verdict for the tests: a shared helper copies the
 * fields, then looks at reader faults, the expected form and the end byte, in that order, and
 * keeps just the first mismatch as the problem.
 */
#include "kestrel/output/tests/object_checker.h"

#include <fstream>
#include <sstream>

#include "kestrel/objtool/object_reader.h"

namespace kestrel::testing {

namespace {

object_check checked(const std::string& contents, objtool::object_form form, bool end_byte) {
    const objtool::object_file file = objtool::read_object(contents);
    object_check result;
    result.records = file.records;
    result.module_line = file.closing_line;
    for (const auto& f : file.fields) result.fields.push_back({f.tag, f.word, f.name, f.record});
    // Fields and counts are already copied, so a failed check still shows what was read. front()
    // needs at least one fault whenever ok() is false.
    if (!file.ok()) {
        const auto& fault = file.faults.front();
        result.problem = "record " + std::to_string(fault.record) + " column " +
                         std::to_string(fault.column) + ": " + fault.message;
    } else if (file.form != form) {
        result.problem =
            form == objtool::object_form::text ? "not the text form" : "not the compressed form";
    } else if (file.end_byte != end_byte) {
        result.problem =
            end_byte ? "missing end byte 0xFF" : "end byte 0xFF in the compressed form";
    }
    result.ok = result.problem.empty();
    return result;
}

}  // namespace

object_check check_text_object(const std::string& contents, bool end_byte) {
    return checked(contents, objtool::object_form::text, end_byte);
}

object_check check_compressed_object(const std::string& contents) {
    return checked(contents, objtool::object_form::compressed, false);
}

std::string read_file(const std::string& path) {
    // Binary mode keeps line ends and raw bytes as stored. A file that can't be opened gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace kestrel::testing
