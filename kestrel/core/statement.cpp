#include "kestrel/core/statement.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/diagnostics.h"
#include "kestrel/core/directives.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/line_tidy.h"
#include "kestrel/core/local_labels.h"
#include "kestrel/core/macro_layer.h"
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

// In a skipped line, where the operation field starts: after the label, its colon and blanks.
int skipped_operation_start(const line_state& line) {
    int pos = line.pos + symbol_run_length(line.text, line.pos);
    if (line.text[pos] == ':') ++pos;
    while (line.text[pos] == ' ') ++pos;
    return pos;
}

// In a skipped conditional block: does the line hold a conditional directive? The label is
// passed over without a symbol lookup; the operation is the run of symbol characters after it.
bool is_conditional_line(const line_state& line) {
    const char* text = line.text;
    const int pos = skipped_operation_start(line);
    const operation_match* match =
        find_operation(std::string_view(text + pos, symbol_run_length(text, pos)));
    return match && is_conditional_directive(match->code);
}

// Option E, in a skipped conditional block: a line whose operation starts with a point goes to
// the line layer, which opens and closes the dot-conditionals and skips the rest. True for such
// a line. This and the other helpers of E here are kept out of line, off the path without E.
[[gnu::noinline]] bool skipped_dot_statement(assembler_run& run) {
    if (run.line.text[skipped_operation_start(run.line)] != '.') return false;
    take_dot_statement(run);
    return true;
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

// The kept colon label of E, defined at the location counter as a label of its own.
[[gnu::noinline]] void define_pending_label(assembler_run& run) {
    symbol_record* own = run.line.label;
    run.line.label = run.locals.pending;
    run.locals.pending = nullptr;
    define_label_location(run);
    mark_label_defined(run);
    run.line.label = own;
}

// With E, a label "!" or "!name" is a local label.
[[gnu::noinline]] void scan_local_label(assembler_run& run) {
    line_state& line = run.line;
    const int length = symbol_run_length(line.text, line.pos + 1);
    start_local_label(run, std::string_view(line.text + line.pos + 1, static_cast<size_t>(length)));
    move_to(line, line.pos + 1 + length);
}

// The label field and the blanks after it; with E, "!" starts a local label.
void scan_label(assembler_run& run) {
    if (run.line.ch != ' ') {
        if (run.line.ch == '!' && run.opts.extended) {
            scan_local_label(run);
        } else {
            run.line.label = scan_symbol(run);
            if (run.line.label && run.opts.mdex && run.line.ch == '*') {
                run.line.label->flags |= sym_external_definition;
                next_char(run);
            }
        }
    }
    if (run.line.ch == ':') next_char(run);
    skip_blanks(run);
}

// The operation table, the pseudo-instructions, then the XOP names of the symbol table; false
// when the name (whose operation key is `key`) is none of them. Inlined where it is called, as
// are scan_operation, scan_operation_field and carry_out (the attribute is a hint other compilers
// ignore): with and without E every line passes here, and a shared copy out of line costs each line
// a call.
[[gnu::always_inline]] inline bool look_up_operation(assembler_run& run, std::string_view name,
                                                     uint64_t key, operation_match& match) {
    if (const operation_match* entry = find_operation_by_key(key)) {
        match = *entry;
        return true;
    }
    if (run.opts.extended) {
        if (const operation_match* entry = find_extended_operation(name)) {
            match = *entry;
            return true;
        }
    }
    symbol_record* sym = run.symbols.find(name);
    // An XOP name is an operation only after its DXOP line in this pass, as in pass 1.
    if (!sym || !sym->has(sym_xop_name) || !sym->has(sym_defined)) return false;
    if (run.out.listing) run.out.listing->count_reference(run, *sym);
    match = operation_match{sym->value, false, false};
    return true;
}

// Reads the operation field after the current character, up to a blank or the line's end, and
// finds its operation; false for a field that names none. A field with other characters than
// symbol characters names none: no operation or symbol holds them.
[[gnu::always_inline]] inline bool scan_operation(assembler_run& run, operation_match& match) {
    line_state& line = run.line;
    const char* field = line.text + line.pos + 1;
    int length = 0;
    uint64_t key = 0;
    for (char c; (c = field[length]) != ' ' && c != '\0'; ++length)
        key = operation_key_add(key, length, c);
    key = operation_key_close(key, length);
    if (length > 0) move_to(line, line.pos + length);
    skip_blanks(run);
    // A field longer than any operation name cannot name one.
    if (length <= max_operation_length &&
        look_up_operation(run, std::string_view(field, static_cast<size_t>(length)), key, match))
        return true;
    return false;
}

// Option E, for an operation field at text[start] that names no operation: a ";" in it starts
// a comment ("RT;return"), so the field is read again up to it. No operation name holds a ";",
// so a field that names one needs no such look.
[[gnu::noinline]] bool scan_operation_before_comment(assembler_run& run, operation_match& match,
                                                     int start) {
    if (!cut_operation_comment(run.line, start)) return false;
    move_to(run.line, start - 1);
    return scan_operation(run, match);
}

void dispatch(assembler_run& run, const operation_match& match) {
    if (match.pseudo)
        encode_instruction(run, match.code, 13);
    else if (match.code < first_directive_code)
        encode_instruction(run, static_cast<uint16_t>(match.code & 0xFFF0), match.code & 0x000F);
    else
        run_directive(run, match.code & 0x00FF);
}

// Whether the label field, all that the line holds, ends in a colon.
bool ends_in_colon(const line_state& line) {
    int i = line.pos;
    while (i > 0 && (line.text[i] == ' ' || line.text[i] == '\0')) --i;
    return line.text[i] == ':';
}

// With E: a label alone with its colon ("START:") labels the next statement: it is kept until
// a line with an operation comes, and becomes that line's label. True when the line's label was
// kept. When that line has a label of its own, the kept one becomes its companion, which an
// alignment moves with it.
bool keep_colon_label(assembler_run& run, bool empty_operation) {
    line_state& line = run.line;
    symbol_record*& pending = run.locals.pending;
    if (empty_operation) {
        if (!line.label || line.label == &run.locals.scratch || !ends_in_colon(line)) return false;
        if (pending) define_pending_label(run);
        pending = line.label;
        line.label = nullptr;
        return true;
    }
    if (!pending) return false;
    if (line.label) {
        run.locals.companion = pending;
        define_pending_label(run);
        return false;
    }
    line.label = pending;
    pending = nullptr;
    return false;
}

// Where the operation field starts once the label field and its blanks are read.
int operation_start(const line_state& line) {
    return line.ch == ' ' ? line.pos + 1 : line.pos;
}

// Option E at the operation field: a ";" where it starts ends the line, and a point starts a
// statement of the line layer (macro_layer.h). True when no operation is left for the scanner;
// a line left without label and operation is listed as a comment. A ";" later in the field is
// found once the field names no operation (scan_operation_before_comment).
bool extended_operation(assembler_run& run) {
    line_state& line = run.line;
    const int start = operation_start(line);
    bool done = line.text[start] == '.' && take_dot_statement(run);
    if (!done && line.text[start] == ';') {
        cut_operation_comment(line, start);
        line.ch = static_cast<unsigned char>(line.text[line.pos]);
        done = true;
    }
    if (done && !line.label) line.no_location = true;
    return done;
}

// Option E: an operand field with a ";" comment or with blanks beside its commas and operators
// is tidied into the dialect's form (line_tidy.h); nearly every line is left as it is.
void tidy_operands(assembler_run& run) {
    line_state& line = run.line;
    if (plain_operands(line.text, line.pos + 1)) return;
    tidy_line(line);
    line.ch = static_cast<unsigned char>(line.text[line.pos]);
}

// Whether the line holds no operation field after its label field.
bool no_operation(assembler_run& run) {
    return run.line.ch == 0 || peek_char(run) == 0;
}

// Reads the operation field of a line that has one (a point before it is passed over) and finds
// its operation; false, with flag O, for a field that names none (with E, neither as it stands
// nor up to a ";" in it).
[[gnu::always_inline]] inline bool scan_operation_field(assembler_run& run,
                                                        operation_match& match) {
    if (peek_char(run) == '.') next_char(run);
    const int start = run.line.pos + 1;
    if (scan_operation(run, match)) return true;
    if (run.opts.extended && scan_operation_before_comment(run, match, start)) return true;
    run.line.error_flags |= flag_operation;
    return false;
}

// The label of a line (`found`: the line names operation `match`) defined at the location
// counter, unless the operation defines it itself, and the operation carried out.
[[gnu::always_inline]] inline void carry_out(assembler_run& run, bool found,
                                             const operation_match& match) {
    bool own_label = found && match.defines_label;
    if (run.line.label && !own_label) define_label_location(run);
    if (found) dispatch(run, match);
    if (!own_label) mark_label_defined(run);
}

// The operation field and operands of a line with E: dot-statements, ";" comments, colon labels
// kept for the next statement, tidied operands and local labels. A function of its own, with its
// own copy of the operation lookup, so that the path without E keeps its compiled form.
void assemble_extended_fields(assembler_run& run) {
    const bool empty_operation = no_operation(run) || extended_operation(run);
    if (keep_colon_label(run, empty_operation)) return;
    operation_match match;
    const bool found = !empty_operation && scan_operation_field(run, match);
    if (found) tidy_operands(run);
    carry_out(run, found, match);
    if (run.line.label == &run.locals.scratch) finish_local_label(run);
}

// Label, operation field and operands of a line that is assembled.
void assemble_fields(assembler_run& run) {
    scan_label(run);
    if (run.opts.extended) return assemble_extended_fields(run);
    operation_match match;
    const bool found = !no_operation(run) && scan_operation_field(run, match);
    carry_out(run, found, match);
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
        if (run.locals.pending) define_pending_label(run);  // a colon label at the very end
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
        if (run.opts.extended && skipped_dot_statement(run)) {
            finish_line(run);
            return true;
        }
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
// diagnostics inlined into finish_line would give it a large stack frame.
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
