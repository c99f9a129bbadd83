#include "kestrel/core/macro_layer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/conditional_assembly.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/expression.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/core/line_tidy.h"
#include "kestrel/core/scanner.h"
#include "kestrel/core/source_input.h"

namespace kestrel {

namespace {

// Where the fields of a line lie: the label field, the operation field and the operands.
struct line_fields {
    int label_end = 0;  // the label field is text[0 .. label_end - 1]
    int operation_start = 0;
    int operation_end = 0;
    int operand_start = 0;
};

line_fields find_fields(const char* text) {
    line_fields f;
    int i = 0;
    while (text[i] != ' ' && text[i] != '\0') ++i;
    f.label_end = i;
    while (text[i] == ' ') ++i;
    f.operation_start = i;
    while (text[i] != ' ' && text[i] != '\0' && text[i] != ';') ++i;
    f.operation_end = i;
    while (text[i] == ' ') ++i;
    f.operand_start = i;
    return f;
}

bool same_word(std::string_view word, std::string_view lower_case) {
    if (word.size() != lower_case.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((word[i] | 0x20) != lower_case[i]) return false;
    return true;
}

// The name of a dot operation (".ifdef" gives "ifdef"), empty when the field has no point.
std::string_view dot_name(const char* text, const line_fields& f) {
    if (f.operation_end - f.operation_start < 2 || text[f.operation_start] != '.') return {};
    return std::string_view(text + f.operation_start + 1,
                            static_cast<std::size_t>(f.operation_end - f.operation_start - 1));
}

int find_macro(const assembler_run& run, std::string_view name) {
    const std::vector<macro_definition>& macros = run.macros.macros;
    for (std::size_t i = macros.size(); i-- > 0;) {
        const std::string& known = macros[i].name;
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = name_char(run, name[k]) == known[k];
        if (same) return static_cast<int>(i);
    }
    return -1;
}

// A "#" followed by 0, or by two digits, names no parameter: the parameters are #1 to #9.
bool has_bad_parameter(const char* text) {
    for (const char* p = std::strchr(text, '#'); p; p = std::strchr(p + 1, '#')) {
        const bool digit = p[1] >= '0' && p[1] <= '9';
        if (digit && (p[1] == '0' || (p[2] >= '0' && p[2] <= '9'))) return true;
    }
    return false;
}

void record_body_line(assembler_run& run) {
    macro_state& m = run.macros;
    m.line_starts.push_back(static_cast<uint32_t>(m.bodies.size()));
    m.bodies.append(run.line.text, static_cast<std::size_t>(run.line.text_length));
    m.bodies.push_back('\0');
    ++m.macros.back().line_count;
    if (has_bad_parameter(run.line.text)) run.line.error_flags |= flag_syntax;
}

// A line inside .defm ... .endm: kept as the macro's body, or the .endm that closes it.
void record_definition_line(assembler_run& run) {
    const line_fields f = find_fields(run.line.text);
    const std::string_view name = dot_name(run.line.text, f);
    if (same_word(name, "endm")) {
        run.macros.recording = false;
        return;
    }
    if (same_word(name, "defm")) run.line.error_flags |= flag_operation;  // no nested definition
    record_body_line(run);
}

void start_definition(assembler_run& run, const line_fields& f) {
    macro_state& m = run.macros;
    const char* text = run.line.text;
    int end = f.operand_start;
    while (is_symbol_char(static_cast<unsigned char>(text[end]))) ++end;
    if (end == f.operand_start) {
        run.line.error_flags |= flag_syntax;  // .defm without a name
        return;
    }
    std::string name(text + f.operand_start, static_cast<std::size_t>(end - f.operand_start));
    for (char& c : name) c = name_char(run, c);
    m.macros.push_back(
        macro_definition{std::move(name), static_cast<uint32_t>(m.line_starts.size()), 0});
    m.recording = true;
    m.definition_position = run.line.position;
    if (std::binary_search(m.unclosed_definitions.begin(), m.unclosed_definitions.end(),
                           run.line.position))
        run.line.error_flags |= flag_conditional;
}

// The arguments of an invocation: the operand field split at the commas outside quotes, with
// the blanks around each argument dropped. More than nine: flag S, the rest is dropped.
void take_arguments(assembler_run& run, const line_fields& f, macro_frame& frame) {
    const char* text = run.line.text + f.operand_start;
    frame.argument_count = 0;
    int held = 0;
    int start = 0;
    int i = 0;
    char quote = 0;
    auto close_argument = [&](int end) {
        while (start < end && text[start] == ' ') ++start;
        while (end > start && text[end - 1] == ' ') --end;
        if (frame.argument_count == max_macro_arguments) {
            run.line.error_flags |= flag_syntax;
            return;
        }
        const int length = end - start;
        std::memcpy(frame.arguments + held, text + start, static_cast<std::size_t>(length));
        frame.argument_start[frame.argument_count] = static_cast<uint8_t>(held);
        frame.argument_length[frame.argument_count++] = static_cast<uint8_t>(length);
        held += length;
    };
    for (; text[i] != '\0'; ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ',') {
            close_argument(i);
            start = i + 1;
        } else if (c == ' ') {
            break;  // the operands end: a comment follows
        }
    }
    if (i > 0) close_argument(i);
}

// Generated lines are numbered with the source line that began the outermost generation.
void note_invocation(assembler_run& run) {
    macro_state& m = run.macros;
    if (m.depth > 0 || m.binary) return;
    m.invocation_number = run.line.number;
    m.invocation_tag = run.line.tag;
    m.invocation_file = run.line.file_number;
}

void invoke_macro(assembler_run& run, int macro, const line_fields& f) {
    macro_state& m = run.macros;
    if (m.depth == max_macro_depth) {
        fatal_exit("Macro " + m.macros[static_cast<std::size_t>(macro)].name +
                   " invoked more than 16 levels deep");
    }
    note_invocation(run);
    macro_frame& frame = m.frames[static_cast<std::size_t>(m.depth++)];
    frame.macro = static_cast<uint32_t>(macro);
    frame.next_line = 0;
    take_arguments(run, f, frame);
}

// The body line with the arguments in place of #1 to #9, into `out` (cut to the line buffer).
int substitute(const char* body, const macro_frame& frame, char* out, int room) {
    int w = 0;
    for (const char* p = body; *p != '\0' && w < room; ++p) {
        const int n = p[1] - '0';
        if (*p != '#' || n < 1 || n > 9 || (p[2] >= '0' && p[2] <= '9')) {
            out[w++] = *p;
            continue;
        }
        ++p;
        if (n > frame.argument_count) continue;
        const int length = std::min(static_cast<int>(frame.argument_length[n - 1]), room - w);
        std::memcpy(out + w, frame.arguments + frame.argument_start[n - 1],
                    static_cast<std::size_t>(length));
        w += length;
    }
    out[w] = '\0';
    return w;
}

// A generated line is listed with a "+" before it; it carries the invocation's line number.
void present_generated_line(assembler_run& run) {
    const macro_state& m = run.macros;
    line_state& line = run.line;
    line.listed[0] = '+';
    std::memcpy(line.listed + 1, line.text, clean_line_size - 2);
    line.listed[clean_line_size - 1] = '\0';
    line.listed_apart = true;
    line.number = m.invocation_number;
    line.tag = m.invocation_tag;
    line.file_number = m.invocation_file;
    line.position = ++run.source.lines_read;
    line.pos = -1;
    line.ch = 0;
}

constexpr int bytes_per_line = 16;
constexpr long max_binary_size = 0x10000;  // what the address space holds

// The next BYTE line of the BCOPY file; false at its end (the file is closed).
bool generate_byte_line(assembler_run& run) {
    macro_state& m = run.macros;
    unsigned char bytes[bytes_per_line];
    const long wanted = std::min<long>(bytes_per_line, m.binary_left);
    const std::size_t count =
        wanted > 0 ? std::fread(bytes, 1, static_cast<std::size_t>(wanted), m.binary) : 0;
    m.binary_left -= static_cast<long>(count);
    if (count == 0) {
        std::fclose(m.binary);
        m.binary = nullptr;
        return false;
    }
    char* out = run.line.text;
    int w = std::snprintf(out, clean_line_size, "       BYTE ");
    for (std::size_t i = 0; i < count; ++i)
        w += std::snprintf(out + w, static_cast<std::size_t>(clean_line_size - w), "%s>%02X",
                           i == 0 ? "" : ",", bytes[i]);
    run.line.text_length = w;
    present_generated_line(run);
    return true;
}

}  // namespace

void handle_bcopy(assembler_run& run) {
    run.line.no_location = true;
    char name[name_buffer_size];
    const std::size_t length =
        extended_file_name(run.line.text + run.line.pos + 1, name, sizeof name - 1);
    move_to(run.line, run.line.text_length);
    std::string opened;
    std::FILE* file =
        length == 0 ? nullptr : open_named_file(run, std::string_view(name, length), opened);
    if (!file) {
        run.line.error_flags |= flag_file;
        return;
    }
    if (std::fseek(file, 0, SEEK_END) != 0 || std::ftell(file) > max_binary_size ||
        std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        run.line.error_flags |= flag_range;  // more bytes than the address space holds
        return;
    }
    note_invocation(run);
    run.macros.binary = file;
    run.macros.binary_left = max_binary_size;
}

namespace {

// The next generated line into run.line; false when no invocation has lines left.
bool generate_line(assembler_run& run) {
    macro_state& m = run.macros;
    if (!m.binary && m.depth == 0) return false;
    if (m.binary && generate_byte_line(run)) return true;
    while (m.depth > 0) {
        macro_frame& frame = m.frames[static_cast<std::size_t>(m.depth - 1)];
        const macro_definition& macro = m.macros[frame.macro];
        if (frame.next_line == macro.line_count) {
            --m.depth;
            continue;
        }
        const char* body = m.bodies.data() + m.line_starts[macro.first_line + frame.next_line++];
        run.line.text_length = substitute(body, frame, run.line.text, clean_line_size - 1);
        present_generated_line(run);
        return true;
    }
    return false;
}

enum class dot_kind { none, ifdef, ifndef, ifeq, ifne, ifgt, ifge, else_part, end_part };

dot_kind conditional_kind(std::string_view name) {
    static constexpr std::pair<std::string_view, dot_kind> kinds[] = {
        {"ifdef", dot_kind::ifdef},    {"ifndef", dot_kind::ifndef}, {"ifeq", dot_kind::ifeq},
        {"ifne", dot_kind::ifne},      {"ifgt", dot_kind::ifgt},     {"ifge", dot_kind::ifge},
        {"else", dot_kind::else_part}, {"endif", dot_kind::end_part}};
    for (const auto& [word, kind] : kinds)
        if (same_word(name, word)) return kind;
    return dot_kind::none;
}

bool symbol_defined(assembler_run& run, const line_fields& f) {
    const char* text = run.line.text;
    char name[max_name_length];
    int length = 0;
    for (int i = f.operand_start; is_symbol_char(static_cast<unsigned char>(text[i])); ++i) {
        if (length == max_name_length) return false;
        name[length++] = name_char(run, text[i]);
    }
    if (length == 0) run.line.error_flags |= flag_syntax;
    const symbol_record* sym = run.symbols.find(std::string_view(name, length));
    return sym && sym->has(sym_defined);
}

// .ifeq A,B and the others: A compared with B (0 when B is missing), as signed words.
bool comparison_holds(assembler_run& run, const line_fields& f, dot_kind kind) {
    run.line.pos = f.operand_start - 1;
    const auto a = static_cast<int16_t>(eval_next(run));
    int16_t b = 0;
    if (run.line.ch == ',') b = static_cast<int16_t>(eval_next(run));
    if (run.line.external_used) run.line.error_flags |= flag_type;
    switch (kind) {
        case dot_kind::ifeq:
            return a == b;
        case dot_kind::ifne:
            return a != b;
        case dot_kind::ifgt:
            return a > b;
        default:
            return a >= b;
    }
}

// The condition of an opening dot-conditional. Pass 1 decides; the later passes take its
// decision, so that every pass assembles the same lines (a name defined further on is
// undefined at the line in pass 1).
void open_dot_conditional(assembler_run& run, const line_fields& f, dot_kind kind) {
    if (!assembling_lines(run)) {
        open_evaluated_conditional(run, false);
        return;
    }
    bool condition = kind == dot_kind::ifdef || kind == dot_kind::ifndef
                         ? symbol_defined(run, f) == (kind == dot_kind::ifdef)
                         : comparison_holds(run, f, kind);
    std::vector<uint32_t>& held = run.macros.held_conditions;
    if (run.pass != 1) condition = std::binary_search(held.begin(), held.end(), run.line.position);
    if (open_evaluated_conditional(run, condition) && run.pass == 1)
        held.push_back(run.line.position);
}

// A line whose operation field starts with a point: a dot-conditional, a definition, an
// invocation, or (false) an operation for the scanner.
bool take_dot_line(assembler_run& run, const line_fields& f, std::string_view name) {
    const dot_kind kind = conditional_kind(name);
    if (kind == dot_kind::else_part) {
        handle_asmelse(run);
        return true;
    }
    if (kind == dot_kind::end_part) {
        handle_asmend(run);
        return true;
    }
    if (kind != dot_kind::none) {
        open_dot_conditional(run, f, kind);
        return true;
    }
    if (!assembling_lines(run)) return false;
    if (same_word(name, "defm")) {
        start_definition(run, f);
        return true;
    }
    if (same_word(name, "endm")) {
        run.line.error_flags |= flag_operation;  // no definition is open
        return true;
    }
    const int macro = find_macro(run, name);
    if (macro < 0) return false;
    invoke_macro(run, macro, f);
    return true;
}

}  // namespace

namespace {

bool read_layered_line(assembler_run& run) {
    macro_state& m = run.macros;
    if (run.source.end_seen) {
        m.depth = 0;
        if (m.binary) std::fclose(m.binary);
        m.binary = nullptr;
    }
    if (generate_line(run)) return true;
    if (read_source_line(run)) return true;
    if (m.recording && run.pass == 1) m.unclosed_definitions.push_back(m.definition_position);
    return false;
}

// The scanner gets a comment line; the listing shows the line as it was read.
void hide_from_scanner(line_state& line) {
    if (!line.listed_apart) {
        std::memcpy(line.listed, line.text, static_cast<std::size_t>(line.text_length) + 1);
        line.listed_apart = true;
    }
    line.set_text("*");
}

}  // namespace

[[gnu::noinline]] bool read_extended_line(assembler_run& run) {
    if (!read_layered_line(run)) return false;
    if (run.macros.recording) {
        record_definition_line(run);
        hide_from_scanner(run.line);
    }
    return true;
}

bool take_dot_statement(assembler_run& run) {
    tidy_line(run.line);
    const line_fields f = find_fields(run.line.text);
    const std::string_view name = dot_name(run.line.text, f);
    return !name.empty() && take_dot_line(run, f, name);
}

}  // namespace kestrel
