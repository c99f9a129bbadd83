// The run object: everything one assembler run holds (options, pass state, files, source input,
// the current line, location counters, symbol table, code buffer, listing controls, directive
// state, far jumps). Every module works on one assembler_run passed by reference.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrel/core/code_buffer.h"
#include "kestrel/core/options.h"
#include "kestrel/core/sinks.h"
#include "kestrel/core/symbol_table.h"

namespace kestrel {

inline constexpr int raw_line_size = 130;    // 129 characters read at most, and a NUL
inline constexpr int clean_line_size = 139;  // 138 characters and a NUL
inline constexpr int max_copy_depth = 20;
inline constexpr int name_buffer_size = 200;  // composed file names and the fatal message
inline constexpr int max_conditional_depth = 50;
inline constexpr int max_far_jumps = 1000;

// What the process environment gives a run.
struct run_environment {
    std::optional<std::string> kestrel;            // KESTREL: default option letters
    std::optional<std::string> path;               // PATH: directories searched for COPY files
    std::optional<std::string> source_date_epoch;  // fixes the date and time texts (UTC)
    std::optional<std::string> diagnostics;        // KESTREL_DIAGNOSTICS: error lines on stderr
};

// A source file is taken from its stream in blocks of this size, so that a line costs no library
// call of its own; a block larger than the stream buffer is read straight into the block, in
// one read of the system per block (fewer kernel calls than one per stream buffer's worth).
inline constexpr int source_block_size = 32768;

// Bytes read ahead from one source file: bytes[begin .. end-1] are not taken yet. A block holds
// the rest of the previous one (shorter than a line read) and one stream buffer's worth.
struct source_block {
    char bytes[source_block_size + raw_line_size];
    int begin = 0;
    int end = 0;
};

struct copy_frame {
    std::FILE* file = nullptr;  // the file that was being read
    uint16_t line_number = 0;
    char tag = ' ';
    uint16_t file_number = 1;
    std::string directory;  // with E: the folder of the file that was being read
};

struct file_entry {
    std::string name;  // as written in the COPY operand
    char tag = ' ';
};

// Source files, line reading and the COPY stack.
struct source_state {
    std::FILE* main_file = nullptr;
    std::FILE* current = nullptr;  // main_file or the innermost COPY file
    std::array<copy_frame, max_copy_depth> stack{};
    int depth = 0;  // open COPY files
    // blocks[depth] belongs to the current file, the ones below to the files it interrupts.
    std::vector<source_block> blocks = std::vector<source_block>(max_copy_depth + 1);
    uint16_t line_number = 0;  // within the current file
    char tag = ' ';            // current file tag: blank for the main file
    char next_tag = 'a';
    uint16_t file_number = 1;            // current file's number in the file table (1: main file)
    uint16_t next_file_number = 2;       // COPY files are opened in the same order in every pass
    std::vector<file_entry> file_table;  // built in pass 1
    std::string main_path;               // composed name of the source file
    std::string directory;  // with E: the folder of the current file, for the COPY files it names
    bool end_seen = false;  // END directive met
    bool end_of_source = false;
    uint32_t lines_read = 0;           // this pass
    uint32_t previous_lines_read = 0;  // the finished pass
};

// The current line and its scan position.
struct line_state {
    char text[clean_line_size] = {};  // the cleaned line
    int text_length = 0;              // characters of text before its NUL
    int pos = 0;                      // scan position into text
    uint16_t ch = 0;                  // character at pos, 0 at the end of the line
    uint16_t number = 0;              // line number within its file
    char tag = ' ';                   // file tag of the line
    uint16_t file_number = 1;         // number of the line's file in the file table
    uint32_t position = 0;            // value of lines_read when it was read
    uint16_t error_flags = 0;
    symbol_record* label = nullptr;
    bool undefined_used = false;    // an undefined symbol was used in an expression
    bool external_used = false;     // an external (REF) symbol was used
    bool no_location = false;       // listed without location
    bool shows_value = false;       // EQU or SET: the listing shows the label's value
    bool continuation_off = false;  // list only the first row of code
    // With E: the line as the listing shows it when the scanner's text differs (a generated
    // macro line, or one the line layer rewrote).
    bool listed_apart = false;
    char listed[clean_line_size] = {};

    // Sets the text (cut at a NUL or at clean_line_size - 1 characters) and its length together,
    // for whoever puts a line into the run other than the source reader.
    void set_text(std::string_view new_text) {
        const std::size_t length =
            std::min(new_text.substr(0, new_text.find('\0')).size(), sizeof text - 1);
        new_text.copy(text, length);
        text[length] = '\0';
        text_length = static_cast<int>(length);
    }
};

// Result of the last expression evaluation.
struct expression_result {
    uint16_t value = 0;
    bool relocatable = false;
    uint16_t last_term_flags = 0;  // symbol flags of the last symbol term, or "$" relocation
    // The last external reference of the expression. Its term is the reference chain's head
    // (the previous reference); a word that emit_word places with this value becomes the new
    // head. Expressions that place no such word leave the chain as it was.
    symbol_record* external = nullptr;
    // The external stands with other terms or an operator (EXT+2, -EXT): a loader, which
    // replaces the word by the definition's address, cannot compute it (flag T when placed).
    bool external_combined = false;
};

struct location_state {
    uint16_t counter = 0;
    bool relocatable = true;
    uint16_t relocatable_counter = 0;
    uint16_t absolute_counter = 0;
    uint16_t line_location = 0;  // location at the start of the line (listed)
    bool load_address_pending = false;
    // With E: DORG's dummy section places nothing; in an XORG section the labels take the XORG
    // addresses while the words are placed `placement_offset` bytes further on, in the mode
    // the section interrupted.
    bool dummy = false;
    bool xorg = false;
    uint16_t placement_offset = 0;
    bool placement_relocatable = false;
};

// Listing controls shared by the directives and the listing writer.
struct listing_controls {
    std::string title;  // last TITL text
    bool listing_off = false;
    bool text_continuation_off = false;  // TUN
    bool byte_continuation_off = false;  // BUN
    bool data_continuation_off = false;  // DUN
};

enum class conditional_state { outside, assembling, skipping, nested_skip };

struct problem_line {
    uint32_t position = 0;  // lines_read at the line
    uint16_t flags = 0;
};

struct directive_state {
    conditional_state condition = conditional_state::outside;
    std::array<conditional_state, max_conditional_depth> condition_stack{};
    uint16_t condition_depth = 0;
    uint8_t stack_register = 10;
    uint8_t text_mask = 0;
    bool udef_given = false;  // kept for the run
    bool entry_given = false;
    uint16_t entry_value = 0;
    bool entry_relocatable = false;
    std::vector<problem_line> location_problems;     // kept for the run, in line order
    std::vector<problem_line> conditional_problems;  // kept for the run, in line order
};

inline constexpr int max_macro_depth = 16;  // invocations within invocations
inline constexpr int max_macro_arguments = 9;

struct macro_definition {
    std::string name;         // folded to upper case unless C
    uint32_t first_line = 0;  // index of its first body line in macro_state::line_starts
    uint32_t line_count = 0;
};

// One macro invocation being expanded: which body line comes next, and the argument texts.
struct macro_frame {
    uint32_t macro = 0;
    uint32_t next_line = 0;
    char arguments[clean_line_size] = {};
    uint8_t argument_start[max_macro_arguments] = {};
    uint8_t argument_length[max_macro_arguments] = {};
    int argument_count = 0;
};

// The line layer of option E (macro_layer.h). The definitions are made again in every pass
// from the same lines; the store grows only with E.
struct macro_state {
    std::vector<macro_definition> macros;
    std::string bodies;                 // body lines, each ended by a NUL
    std::vector<uint32_t> line_starts;  // offsets into bodies
    bool recording = false;             // between .defm and .endm
    uint32_t definition_position = 0;   // lines_read of the open .defm
    std::FILE* binary = nullptr;        // the file of the BCOPY being turned into BYTE lines
    long binary_left = 0;               // bytes it may still give (a file that grows is cut)
    std::array<macro_frame, max_macro_depth> frames{};
    int depth = 0;  // invocations being expanded
    // The outermost invocation's line: generated lines are numbered and diagnosed with it.
    uint16_t invocation_number = 0;
    char invocation_tag = ' ';
    uint16_t invocation_file = 1;
    // Kept for the run, from pass 1: positions (lines_read) of the dot-conditionals that held, and
    // of the .defm lines that no .endm closed.
    std::vector<uint32_t> held_conditions;
    std::vector<uint32_t> unclosed_definitions;
};

// A local label of option E ("!" or "!name"), collected in pass 1 in line order.
struct local_label {
    uint32_t position = 0;  // lines_read of its line
    uint16_t value = 0;
    bool relocatable = false;
    uint8_t name_length = 0;
    char name[max_name_length] = {};  // without the "!", folded unless C
};

struct local_label_state {
    std::vector<local_label> labels;  // grown in pass 1 only, with E
    std::size_t next = 0;             // the next definition of this pass
    // The record a local label's line uses as its label, so that alignment and EQU treat it as
    // every label; its value goes into the table when the line is finished.
    symbol_record scratch;
    char name[max_name_length] = {};  // of the label of the line being assembled
    uint8_t name_length = 0;
    symbol_record* pending = nullptr;    // a label alone with its colon labels the next statement
    symbol_record* companion = nullptr;  // such a label on a line with a label of its own
};

struct far_jump_state {
    std::vector<uint32_t> positions;  // lines_read positions of jump lines; at most 1000
    bool new_far_jump = false;        // an entry was added in this pass
};

// A line of the current output pass that carries error flags, for the editor diagnostics.
struct error_line {
    uint16_t file_number;
    uint16_t line_number;
    uint16_t flags;
};

struct cross_reference_store {
    uint16_t total = 0;  // references counted in pass 1
    std::vector<uint16_t> lines;
    std::vector<char> tags;
    long memory_bytes = 0;  // printed as X-Ref Memory
};

struct assembler_run {
    assembler_run(console_sink& console, output_sinks sinks, run_environment env);

    console_sink& console;
    output_sinks out;
    run_environment env;

    options opts;
    std::vector<std::string> arguments;  // command-line arguments, first to last
    int pass = 0;

    std::FILE* listing_file = nullptr;
    std::FILE* object_file = nullptr;
    // The I/O buffers of the source, listing and object streams; the run outlives the streams.
    std::unique_ptr<char[]> source_buffer;
    std::unique_ptr<char[]> listing_buffer;
    std::unique_ptr<char[]> object_buffer;
    std::string listing_name;  // composed names, for "Cannot write"
    std::string object_name;
    char module_name[9] = "        ";  // 8 characters, blank padded
    char date_text[16] = {};           // 05-MAR-95
    char time_text[16] = {};           // 14:03:59

    source_state source;
    line_state line;
    expression_result expr;
    location_state loc;
    code_buffer code;
    symbol_table symbols;
    listing_controls listing;
    directive_state directives;
    far_jump_state far_jumps;
    cross_reference_store xref;

    bool diagnostics_on = false;          // KESTREL_DIAGNOSTICS set, not empty and not "0"
    std::vector<error_line> error_lines;  // this output pass, with diagnostics on
    int error_count = 0;                  // error lines of this output pass (+1 nesting error)
    uint16_t last_error_line = 0;         // 0 if none in this pass
    char last_error_tag = ' ';
    uint16_t program_length = 0;  // relocatable counter at the end of the previous pass

    // Option E's line layer and local labels, last: lines without E never touch them.
    macro_state macros;
    local_label_state locals;

    bool output_pass() const { return pass >= 2; }
    // The time the run reports: SOURCE_DATE_EPOCH when set, else the system clock.
    std::time_t now() const;
    // now() as calendar time: UTC for SOURCE_DATE_EPOCH, else the local time.
    std::tm calendar_now() const;
};

// Resets the pass state at the start of a pass (after the pass number is advanced).
void reset_pass_state(assembler_run& run);

// The problem line remembered at `position`, or nullptr.
const problem_line* find_problem_line(const std::vector<problem_line>& lines, uint32_t position);
// Remembers a problem line, in position order, unless one is remembered there already.
void remember_problem_line(std::vector<problem_line>& lines, uint32_t position, uint16_t flags);

}  // namespace kestrel
