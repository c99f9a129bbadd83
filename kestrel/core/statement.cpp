#include "statement.h"

#include <bit>
#include <cstring>

#include "assembler_run.h"
#include "diagnostics.h"
#include "error_flags.h"
#include "operation_dispatch.h"
#include "operation_table.h"
#include "scanner.h"
#include "source_input.h"
#include "symbol_table.h"
#include "word_bytes.h"

namespace kestrel {

namespace {

constexpr int max_operation_length = 19;
constexpr int skipped_operation_length = 10;

// An empty line or one that starts with *, ; or . is a comment: one test of a bit set of the
// four characters (all below 64) instead of four comparisons on every line.
bool is_comment_start(uint16_t c) {
    constexpr uint64_t starts =
        uint64_t{1} | uint64_t{1} << '*' | uint64_t{1} << ';' | uint64_t{1} << '.';
    return c < 64 && ((starts >> c) & 1) != 0;
}

bool is_conditional_directive(uint16_t code) {
    return code == directive_code(directive::asmif) || code == directive_code(directive::asmelse) ||
           code == directive_code(directive::asmend);
}

// In a skipped conditional block: does the line hold a conditional directive?
bool is_conditional_line(assembler_run& run) {
    while (is_symbol_char(run.line.ch)) next_char(run);
    if (run.line.ch == ':') next_char(run);
    while (run.line.ch == ' ') next_char(run);
    char name[skipped_operation_length + 1];
    int length = 0;
    while (length < skipped_operation_length && is_symbol_char(run.line.ch)) {
        name[length++] = static_cast<char>(run.line.ch);
        next_char(run);
    }
    auto match = find_operation(std::string_view(name, length));
    return match && is_conditional_directive(match->code);
}

void define_label_location(assembler_run& run) {
    symbol_record* label = run.line.label;
    if (run.pass == 1) {
        if (label->has(sym_defined) && !label->has(sym_set)) label->flags |= sym_multiply_defined;
    } else if (label->has(sym_multiply_defined)) {
        run.line.error_flags |= flag_multiple;
    }
    label->flags = static_cast<uint16_t>(label->flags & ~sym_relocatable);
    if (run.loc.relocatable) label->flags |= sym_relocatable;
    label->flags |= sym_has_value;
    label->value = run.loc.counter;
    label->definition_line = run.line.number;
    label->definition_tag = run.line.tag;
}

void mark_label_defined(assembler_run& run) {
    if (run.line.label) run.line.label->flags |= sym_defined;
}

// skip_blanks at a cursor.
void skip_blanks_at(line_cursor& at) {
    if (at.text[at.pos] == '\0' || at.text[at.pos + 1] != ' ') return;
    at.pos = last_blank(at.text, at.pos + 1);
}

// The label field and the blanks after it; the scan position is returned in a cursor (run.line
// is left where the label ended).
line_cursor scan_label(assembler_run& run) {
    if (run.line.ch != ' ') {
        run.line.label = scan_symbol(run);
        if (run.line.label && run.opts.mdex && run.line.ch == '*') {
            run.line.label->flags |= sym_external_definition;
            next_char(run);
        }
    }
    if (run.line.ch == ':') next_char(run);
    line_cursor at{run.line.text, run.line.pos};
    skip_blanks_at(at);
    return at;
}

// Reads the operation field after the current character. False on a bad field (flag O).
// The field is scanned with a local position, stored once, as next_char would leave it.
// The operation table's key of the name is made on the way.
bool scan_operation_field(assembler_run& run, char* name, int& length, uint64_t& key) {
    line_state& line = run.line;
    length = 0;
    key = 0;
    bool valid = true;
    int pos = line.pos + 1;
    for (char c; (c = line.text[pos]) != ' ' && c != '\0'; ++pos) {
        const auto byte = static_cast<unsigned char>(c);
        if (!is_symbol_char(byte)) valid = false;
        if (length < max_operation_length) name[length] = c;
        key = operation_key_add(key, length, byte);
        ++length;
    }
    key = operation_key_close(key, length);
    if (pos > line.pos + 1) {
        line.pos = pos - 1;
        line.ch = static_cast<unsigned char>(line.text[pos - 1]);
    }
    // A field longer than any operation name cannot name one.
    if (!valid || length > max_operation_length) {
        run.line.error_flags |= flag_operation;
        return false;
    }
    skip_blanks(run);
    return true;
}

// The operation table's key of a field of one to seven characters at text[start], read as one
// eight-byte word, and its length; 0 when the field is longer (or the word does not fit the line
// buffer). The cleaned line holds only bytes 0x20-0x7E up to its NUL, so the field ends at the
// first byte below 0x21 (a blank or the NUL), whose mark is exact: no borrow comes from the
// bytes before it.
uint64_t short_operation_key(const char* text, int start, int& length) {
    uint64_t x;
    if (!load_line_word(text, start, x)) return 0;
    const uint64_t ends = (x - byte_ones * 0x21) & ~x & byte_high_bits;
    if (ends == 0) return 0;
    length = first_marked_byte(ends);
    if (length == 0) return 0;
    // The characters other than a-z that fold become characters that no operation name holds
    // either, so no other field finds an entry.
    return (fold_case_bytes(x) & bytes_before_first_mark(ends)) | uint64_t(length) << 56;
}

// The operation field of one to seven characters after the cursor's character that names an
// entry of the operation table, as nearly every line's does: the entry, with the cursor moved as
// scan_operation_field moves run.line; nullptr for any other field, which that function then reads.
const operation_match* quick_operation(line_cursor& at) {
    int length = 0;
    const uint64_t key = short_operation_key(at.text, at.pos + 1, length);
    const operation_match* entry = key != 0 ? find_operation_by_key(key) : nullptr;
    if (!entry) return nullptr;
    at.pos += length;
    skip_blanks_at(at);
    return entry;
}

// The operation table, the pseudo-instructions, then the XOP names of the symbol table; false
// when the name is none of them. (An optional returned here went through memory: a stall on
// every line.)
bool look_up_operation(assembler_run& run, std::string_view name, uint64_t key,
                       operation_match& match) {
    if (const operation_match* entry = find_operation_by_key(key)) {
        match = *entry;
        return true;
    }
    symbol_record* sym = run.symbols.find(name);
    // An XOP name is an operation only after its DXOP line in this pass, as in pass 1.
    if (!sym || !sym->has(sym_xop_name) || !sym->has(sym_defined)) return false;
    if (run.out.listing) run.out.listing->count_reference(run, *sym);
    match = operation_match{sym->value, false, false};
    return true;
}

void dispatch(assembler_run& run, const operation_match& match) {
    if (match.pseudo)
        encode_instruction(run, match.code, 13);
    else if (match.code < first_directive_code)
        encode_instruction(run, static_cast<uint16_t>(match.code & 0xFFF0), match.code & 0x000F);
    else
        run_directive(run, match.code & 0x00FF);
}

// Label, operation field and operands of a line that is assembled.
// The scan position is carried in a cursor from the label to the operation and stored once.
void assemble_fields(assembler_run& run) {
    line_cursor at = scan_label(run);
    bool empty_operation = at.ch() == 0 || at.peek() == 0;
    char name[max_operation_length];
    int length = 0;
    uint64_t key = 0;
    operation_match match;
    bool found = false;
    if (empty_operation) {
        at.store(run);
    } else {
        if (at.peek() == '.') at.next();
        const operation_match* entry = quick_operation(at);
        at.store(run);
        if (entry) {
            match = *entry;
            found = true;
        } else if (scan_operation_field(run, name, length, key)) {
            found = look_up_operation(run, std::string_view(name, length), key, match);
            if (!found) run.line.error_flags |= flag_operation;
        }
    }
    bool own_label = found && match.defines_label;
    if (run.line.label && !own_label) define_label_location(run);
    if (found) dispatch(run, match);
    if (!own_label) mark_label_defined(run);
}

}  // namespace

void start_line(assembler_run& run) {
    line_state& line = run.line;
    line.error_flags = 0;
    line.label = nullptr;
    line.undefined_used = false;
    line.external_used = false;
    line.no_location = false;
    line.shows_value = false;
    line.continuation_off = false;
    start_line_code(run.code);
    run.loc.line_location = run.loc.counter;
    if (run.loc.relocatable) run.loc.relocatable_counter = run.loc.counter;
}

bool assemble_statement(assembler_run& run) {
    start_line(run);
    if (!read_line(run)) {
        run.source.end_of_source = true;
        align_even(run);
        return false;
    }
    rewind_line(run);
    next_char(run);
    if (is_comment_start(run.line.ch)) {
        run.line.no_location = true;
        finish_line(run);
        return true;
    }
    conditional_state state = run.directives.condition;
    if (state == conditional_state::skipping || state == conditional_state::nested_skip) {
        // Every line read while skipping is listed without location; only the conditional
        // directives among them are assembled.
        run.line.no_location = true;
        bool conditional = is_conditional_line(run);
        rewind_line(run);
        next_char(run);
        if (!conditional) {
            finish_line(run);
            return true;
        }
    }
    assemble_fields(run);
    finish_line(run);
    return true;
}

namespace {

// Out of line (the attribute is a hint other compilers ignore): few lines have errors, and the
// diagnostics inlined into finish_line gave every line a large stack frame.
[[gnu::noinline]] void count_error_line(assembler_run& run) {
    ++run.error_count;
    // The line's own tag: after a COPY line the file being read is already the COPY file.
    run.last_error_line = run.line.number;
    run.last_error_tag = run.line.tag;
    if (run.diagnostics_on) note_error_line(run);
}

}  // namespace

void finish_line(assembler_run& run) {
    if (!run.output_pass()) return;
    if (run.out.listing) run.out.listing->source_line(run);
    if (run.out.object && run.code.bytes_emitted > 0) run.out.object->line_code(run);
    if (is_error_line(run.line.error_flags)) count_error_line(run);
}

}  // namespace kestrel
