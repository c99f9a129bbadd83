// The narrow interfaces through which the core talks to the console and to the output writers
// (listing, object file, far jumps). The driver is handed one of each; the output library
// implements the writers, tests may implement their own.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel {

struct assembler_run;
struct symbol_record;

// Standard output (banner, pass lines, completion) and standard error (editor diagnostics).
class console_sink {
  public:
    virtual ~console_sink() = default;
    virtual void write(std::string_view text) = 0;
    virtual void write_error(std::string_view text) = 0;
    // Writes out what is held; false when text written so far did not reach the console.
    virtual bool flush() { return true; }
};

enum class heading_kind { none, file_table, cross_reference };

// The listing writer. All listing text goes through newline() (which does the paging) and
// text() (which appends to the open line). Output-pass calls only, except count_reference and
// pass_one_finished.
class listing_sink {
  public:
    virtual ~listing_sink() = default;
    // Start of every output pass: reset the page state; the next newline() starts a page.
    virtual void start_pass(assembler_run& run) = 0;
    virtual void newline(assembler_run& run) = 0;                         // ends the line
    virtual void text(assembler_run& run, std::string_view text) = 0;     // open line text
    virtual void new_page(assembler_run& run) = 0;                        // PAGE, after tables
    virtual void set_heading(assembler_run& run, heading_kind kind) = 0;  // repeated per page
    // A finished source line. run.line, run.code and run.last_error_* (the
    // previous error line) describe it; the core counts the error line after this call.
    virtual void source_line(assembler_run& run) = 0;
    // Every use of a symbol in an expression or of an XOP name as an operation, every pass.
    virtual void count_reference(assembler_run& run, symbol_record& symbol) = 0;
    // After pass 1, always: allocates the cross-reference store from the counts when the
    // cross-reference is on (run.opts.cross_reference, also set by OPTION XREF).
    virtual void pass_one_finished(assembler_run& run) = 0;
    // End of the run, after the error summary: symbol listing or cross-reference, hash dump.
    virtual void end_of_run(assembler_run& run) = 0;
    // Writes out listing text still held back. A writer may keep several lines before writing
    // them; the driver calls this before it flushes, checks or writes the listing file itself.
    virtual void flush(assembler_run&) {}
};

// The object file writer. Output passes only.
class object_sink {
  public:
    virtual ~object_sink() = default;
    virtual void start_pass(assembler_run& run) = 0;    // the program-start record
    virtual void load_address(assembler_run& run) = 0;  // a pending load address is started
    virtual void line_code(assembler_run& run) = 0;     // the code words of a finished line
    virtual void end_pass(assembler_run& run) = 0;      // symbols, end record, closing line
    // Writes out what the writer holds of the record being composed; the driver calls this
    // before it flushes, checks or writes the object file itself.
    virtual void flush(assembler_run&) {}
};

// Far-jump fix-up: with option J the encoder hands every jump (format 2) to it.
class far_jump_sink {
  public:
    virtual ~far_jump_sink() = default;
    virtual void assemble_jump(assembler_run& run, uint16_t opcode) = 0;
};

struct output_sinks {
    listing_sink* listing = nullptr;
    object_sink* object = nullptr;
    far_jump_sink* far_jumps = nullptr;
};

}  // namespace kestrel
