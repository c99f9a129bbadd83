#include "kestrel/core/statement.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/diagnostics.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/operation_dispatch.h"
#include "kestrel/core/operation_table.h"
#include "kestrel/core/scanner.h"
#include "kestrel/core/source_input.h"
#include "kestrel/core/symbol_table.h"

namespace kestrel {

namespace {

constexpr int max_operation_length = 19;

// An empty line or one that starts with *, ; or . is a comment.
bool is_comment_start(uint16_t c) {
    return c == 0 || c == '*' || c == ';' || c == '.';
}

bool is_conditional_directive(uint16_t code) {
    return code == directive_code(directive::asmif) || code == directive_code(directive::asmelse) ||
           code == directive_code(directive::asmend);
}

// In a skipped conditional block: does the line hold a conditional directive? The label is
// passed over without a symbol lookup; the operation is the run of symbol characters after it.
bool is_conditional_line(const line_state& line) {
    const char* text = line.text;
    int pos = line.pos + symbol_run_length(line.text, line.pos);
    if (text[pos] == ':') ++pos;
    while (text[pos] == ' ') ++pos;
    const operation_match* match =
        find_operation(std::string_view(text + pos, symbol_run_length(text, pos)));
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

// The label field and the blanks after it.
void scan_label(assembler_run& run) {
    if (run.line.ch != ' ') {
        run.line.label = scan_symbol(run);
        if (run.line.label && run.opts.mdex && run.line.ch == '*') {
            run.line.label->flags |= sym_external_definition;
            next_char(run);
        }
    }
    if (run.line.ch == ':') next_char(run);
    skip_blanks(run);
}

// The operation table, the pseudo-instructions, then the XOP names of the symbol table; false
// when the name is none of them.
bool look_up_operation(assembler_run& run, std::string_view name, operation_match& match) {
    if (const operation_match* entry = find_operation(name)) {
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

// Reads the operation field after the current character, up to a blank or the line's end, and
// finds its operation; false, with flag O, for a field that names none.
bool scan_operation(assembler_run& run, operation_match& match) {
    line_state& line = run.line;
    const char* field = line.text + line.pos + 1;
    int length = 0;
    bool valid = true;
    for (char c; (c = field[length]) != ' ' && c != '\0'; ++length)
        valid = valid && symbol_chars.as_is[static_cast<unsigned char>(c)] != 0;
    if (length > 0) move_to(line, line.pos + length);
    // A field longer than any operation name cannot name one.
    valid = valid && length <= max_operation_length;
    if (valid) skip_blanks(run);
    if (valid &&
        look_up_operation(run, std::string_view(field, static_cast<size_t>(length)), match))
        return true;
    line.error_flags |= flag_operation;
    return false;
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
void assemble_fields(assembler_run& run) {
    scan_label(run);
    operation_match match;
    bool found = false;
    if (run.line.ch != 0 && peek_char(run) != 0) {
        if (peek_char(run) == '.') next_char(run);
        found = scan_operation(run, match);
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
        if (!is_conditional_line(run.line)) {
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
