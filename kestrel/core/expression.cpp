#include "kestrel/core/expression.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/local_labels.h"
#include "kestrel/core/scanner.h"
#include "kestrel/core/symbol_table.h"

namespace kestrel {

namespace {

enum class operation {
    add,
    subtract,
    multiply,
    divide,
    bit_and,
    bit_or,
    bit_xor,
    complement,
    no_computation,
    // Option E only.
    shift_left,
    shift_right,
    remainder
};

// Parentheses nest at most this deep (option E); a deeper one is a bad term.
constexpr int max_parenthesis_depth = 32;

struct term {
    uint16_t value = 0;
    uint16_t flags = 0;  // last-term flags: the relocatable bit decides the parity
    int parts = 1;       // terms and operators it is made of (a parenthesized expression's)
};

// What a character starts as a term, and its value as a digit; a table lookup per character
// instead of a chain of comparisons.
enum class term_start : uint8_t { none, symbol, decimal, dollar, quote, hexadecimal, percent };

struct character_classes {
    term_start start[256];
    uint8_t digit[256];  // 0-15, or 0xFF for a character that is no hexadecimal digit
    constexpr character_classes() : start{}, digit{} {
        for (int c = 0; c < 256; ++c) {
            const auto u = static_cast<uint16_t>(c);
            start[c] = is_symbol_start(u)     ? term_start::symbol
                       : c >= '0' && c <= '9' ? term_start::decimal
                       : c == '$'             ? term_start::dollar
                       : c == '\''            ? term_start::quote
                       : c == '#' || c == '>' ? term_start::hexadecimal
                       : c == '%'             ? term_start::percent
                                              : term_start::none;
            digit[c] = c >= '0' && c <= '9'   ? static_cast<uint8_t>(c - '0')
                       : c >= 'A' && c <= 'F' ? static_cast<uint8_t>(c - 'A' + 10)
                       : c >= 'a' && c <= 'f' ? static_cast<uint8_t>(c - 'a' + 10)
                                              : uint8_t{0xFF};
        }
    }
};
constexpr character_classes classes;

// The longest run of digits of the base at the current character; no digits give 0.
uint16_t scan_number(line_state& line, int base) {
    uint16_t value = 0;
    int pos = line.pos;
    for (int d; (d = classes.digit[static_cast<unsigned char>(line.text[pos])]) < base; ++pos)
        value = static_cast<uint16_t>(value * base + d);
    move_to(line, pos);  // a digit is not the line's end
    return value;
}

// A decimal number, or in MDEX mode a hexadecimal one when it starts with 0.
uint16_t scan_decimal(assembler_run& run) {
    return scan_number(run.line, run.opts.mdex && run.line.ch == '0' ? 16 : 10);
}

// One or two characters between quotes; the current character is the opening quote.
uint16_t scan_character_constant(assembler_run& run) {
    line_state& line = run.line;
    next_char(run);
    if (line.ch == '\'') {
        next_char(run);
        line.error_flags |= flag_syntax;
        return 0;
    }
    uint16_t value = 0;
    for (int count = 0; count < 2; ++count) {
        if (line.ch == 0) break;
        value = static_cast<uint16_t>(value << 8 | line.ch);
        next_char(run);
        if (line.ch == '\'') {
            next_char(run);
            return value;
        }
    }
    line.error_flags |= flag_syntax;
    return value;
}

// A symbol used as a term. A bad name or an XOP name is flag G with value 0; the evaluation
// goes on with the next operator. Inlined in the term reading (the attribute is a hint other
// compilers ignore), which the evaluation inlines in turn.
[[gnu::always_inline]] inline void symbol_term(assembler_run& run, term& t) {
    symbol_record* sym = scan_symbol(run);
    if (!sym || sym->has(sym_xop_name)) {
        run.line.error_flags |= flag_term;
        return;
    }
    if (!sym->has(sym_defined)) {
        run.line.error_flags |= flag_undefined;
        run.line.undefined_used = true;
    }
    sym->flags |= sym_referenced;
    t.value = sym->value;
    // An external's value is its chain head, the address of the previous reference (absolute 0
    // at the end), relocatable when that reference stands in relocatable code.
    t.flags = sym->flags;
    if (sym->has(sym_external_reference)) {
        run.expr.external = sym;
        run.line.external_used = true;
    }
    if (!sym->has(sym_predefined) && run.out.listing) run.out.listing->count_reference(run, *sym);
}

// Out of line (the attribute is a hint other compilers ignore): the terms of option E call back
// into the term reading, and a call that is not inlined keeps read_term free of that recursion,
// so that it stays inlined in the evaluation loop without E.
[[gnu::noinline]] bool read_extended_term(assembler_run& run, term& t, int depth);

// Reads one term; false when no term can start here (flag G set). `depth` counts the
// parentheses around it (option E).
[[gnu::always_inline]] inline bool read_term(assembler_run& run, term& t, int depth = 0) {
    t = term{};
    switch (classes.start[run.line.ch]) {
        case term_start::symbol:
            symbol_term(run, t);
            return true;
        case term_start::decimal:
            t.value = scan_decimal(run);
            return true;
        case term_start::dollar:
            t.value = run.loc.line_location;
            t.flags = run.loc.relocatable ? sym_relocatable : 0;
            next_char(run);
            return true;
        case term_start::quote:
            t.value = scan_character_constant(run);
            return true;
        case term_start::hexadecimal:
            next_char(run);
            t.value = scan_number(run.line, 16);
            return true;
        case term_start::percent:
            next_char(run);
            t.value = scan_decimal(run);
            return true;
        case term_start::none:
            if (run.opts.extended && read_extended_term(run, t, depth)) return true;
            break;
    }
    run.line.error_flags |= flag_term;
    return false;
}

void apply(assembler_run& run, operation op, const term& t, uint16_t& value, bool& relocatable) {
    bool term_relocatable = (t.flags & sym_relocatable) != 0;
    auto left = static_cast<int16_t>(value);
    auto right = static_cast<int16_t>(t.value);
    switch (op) {
        case operation::add:
            value = static_cast<uint16_t>(value + t.value);
            relocatable = relocatable != term_relocatable;
            return;
        case operation::subtract:
            value = static_cast<uint16_t>(value - t.value);
            relocatable = relocatable != term_relocatable;
            return;
        case operation::multiply:
            value = static_cast<uint16_t>(left * right);
            break;
        case operation::divide:
            // No quotient for 0: flag R and give 0. -32768 / -1 wraps to -32768 like every
            // other result that does not fit in 16 bits.
            if (right == 0) {
                run.line.error_flags |= flag_range;
                value = 0;
            } else {
                value = static_cast<uint16_t>(static_cast<int>(left) / right);
            }
            break;
        case operation::bit_and:
            value &= t.value;
            break;
        case operation::bit_or:
            value |= t.value;
            break;
        case operation::bit_xor:
            value ^= t.value;
            break;
        case operation::complement:
            value = static_cast<uint16_t>(~t.value);
            break;
        case operation::no_computation:
            // "./" and ".-" between two terms have no computation: flag G, keep the left value.
            run.line.error_flags |= flag_term;
            return;
        case operation::shift_left:
            value = t.value >= 16 ? 0 : static_cast<uint16_t>(value << t.value);
            break;
        case operation::shift_right:
            value = t.value >= 16 ? 0 : static_cast<uint16_t>(value >> t.value);
            break;
        case operation::remainder:
            // As the quotient: no remainder for 0, flag R and 0.
            if (right == 0) {
                run.line.error_flags |= flag_range;
                value = 0;
            } else {
                value = static_cast<uint16_t>(static_cast<int>(left) % right);
            }
            break;
    }
    relocatable = false;
}

// Whether c can start an operator of option E: most expressions end at a comma, a blank, a
// parenthesis or the line's end, which this turns away before the operator is read.
constexpr bool starts_extended_operator(uint16_t c) {
    constexpr uint64_t below_64 = 1ULL << '%' | 1ULL << '&' | 1ULL << '<' | 1ULL << '>';
    return c < 64 ? (below_64 >> c & 1) != 0 : c == '^' || c == '|';
}
static_assert(starts_extended_operator('%') && starts_extended_operator('|') &&
              !starts_extended_operator(',') && !starts_extended_operator(' ') &&
              !starts_extended_operator(0) && !starts_extended_operator(')'));

// The operators of option E beside the dialect's: & | ^ << >> and % (remainder).
bool read_extended_operator(assembler_run& run, operation& op) {
    const uint16_t c = run.line.ch;
    switch (c) {
        case '&':
            op = operation::bit_and;
            break;
        case '|':
            op = operation::bit_or;
            break;
        case '^':
            op = operation::bit_xor;
            break;
        case '%':
            op = operation::remainder;
            break;
        case '<':
        case '>':
            if (peek_char(run) != c) return false;
            next_char(run);
            op = c == '<' ? operation::shift_left : operation::shift_right;
            break;
        default:
            return false;
    }
    next_char(run);
    return true;
}

// Reads the operator at the current character; false when the expression ends here.
bool read_operator(assembler_run& run, operation& op) {
    switch (run.line.ch) {
        case '+': {
            uint16_t after = peek_char(run);
            if (after == ',' || after == ' ' || after == 0) return false;
            op = operation::add;
            break;
        }
        case '-':
            op = operation::subtract;
            break;
        case '*':
            op = operation::multiply;
            break;
        case '/':
            op = operation::divide;
            break;
        case '.': {
            uint16_t after = peek_char(run);
            next_char(run);  // the point is consumed in every case
            switch (after) {
                case '*':
                    op = operation::bit_and;
                    break;
                case '+':
                    op = operation::bit_or;
                    break;
                case '^':
                    op = operation::bit_xor;
                    break;
                case '-':
                case '/':
                    op = operation::no_computation;
                    break;
                default:
                    return false;
            }
            break;
        }
        default:
            return run.opts.extended && starts_extended_operator(run.line.ch) &&
                   read_extended_operator(run, op);
    }
    next_char(run);
    return true;
}

}  // namespace

namespace {

struct evaluation {
    uint16_t value = 0;
    bool relocatable = false;
    uint16_t last_term_flags = 0;
    int parts = 0;  // terms and operators, those inside parentheses included
};

// The evaluation from the current character, strictly left to right; `depth` counts the
// parentheses around the expression (option E).
// Inlined in its callers (the attribute is a hint other compilers ignore): eval_expr, for every
// expression, and the parentheses of E, which reach it through the out-of-line E terms.
[[gnu::always_inline]] inline evaluation evaluate(assembler_run& run, int depth) {
    evaluation e;
    operation op = operation::add;
    const uint16_t first = run.line.ch;
    if (first == '+') {
        next_char(run);
    } else if (first == '-' && !(run.opts.extended && peek_char(run) == '!')) {  // "-!": a term
        next_char(run);
        op = operation::subtract;
    } else if (first == '.') {
        if (peek_char(run) != '-') {
            run.line.error_flags |= flag_term;
            return e;
        }
        next_char(run);
        next_char(run);
        op = operation::complement;
    } else if (first == '~' && run.opts.extended) {
        next_char(run);
        op = operation::complement;
    }
    if (op != operation::add) ++e.parts;

    for (;;) {
        term t;
        if (!read_term(run, t, depth)) break;
        e.parts += t.parts;
        apply(run, op, t, e.value, e.relocatable);
        e.last_term_flags = t.flags;
        if (!read_operator(run, op)) break;
    }
    return e;
}

// The local label reference of option E at the current character ("!", "-!", "!!name", ...):
// the label's value and relocation; flag U when no such label is found.
void local_label_term(assembler_run& run, term& t, const local_reference& ref) {
    move_to(run.line, run.line.pos + ref.length);
    const local_label* label = find_local_label(run, ref.backward, ref.count, ref.name);
    if (!label) {
        run.line.error_flags |= flag_undefined;
        run.line.undefined_used = true;
        return;
    }
    t.value = label->value;
    t.flags = label->relocatable ? sym_relocatable : 0;
}

// A value in binary digits after ":" (option E).
void binary_term(assembler_run& run, term& t) {
    line_state& line = run.line;
    int pos = line.pos + 1;
    for (; line.text[pos] == '0' || line.text[pos] == '1'; ++pos)
        t.value = static_cast<uint16_t>(t.value << 1 | (line.text[pos] - '0'));
    move_to(line, pos);
}

// "(" expression ")", with its relocation and last symbol's flags; an unclosed one is flag S.
void parenthesized_term(assembler_run& run, term& t, int depth) {
    next_char(run);
    const evaluation inner = evaluate(run, depth + 1);
    t.value = inner.value;
    t.flags = static_cast<uint16_t>((inner.last_term_flags & ~sym_relocatable) |
                                    (inner.relocatable ? sym_relocatable : 0));
    t.parts = inner.parts;
    if (run.line.ch == ')')
        next_char(run);
    else
        run.line.error_flags |= flag_syntax;
}

// The terms of option E that no dialect term starts with: parentheses, "~" and "-" before a
// term, binary numbers and local labels. False when none starts here.
[[gnu::noinline]] bool read_extended_term(assembler_run& run, term& t, int depth) {
    const uint16_t c = run.line.ch;
    const local_reference ref = read_local_reference(run.line.text, run.line.pos, true);
    if (ref.length > 0) {
        local_label_term(run, t, ref);
        return true;
    }
    if (c == ':' && (peek_char(run) == '0' || peek_char(run) == '1')) {
        binary_term(run, t);
        return true;
    }
    if (c == '(' && depth < max_parenthesis_depth) {
        parenthesized_term(run, t, depth);
        return true;
    }
    if ((c == '~' || c == '-') && depth < max_parenthesis_depth) {
        next_char(run);
        if (!read_term(run, t, depth + 1)) return false;
        t.value = static_cast<uint16_t>(c == '~' ? ~t.value : 0 - t.value);
        t.flags = static_cast<uint16_t>(t.flags & ~sym_relocatable);
        ++t.parts;
        return true;
    }
    return false;
}

}  // namespace

uint16_t eval_expr(assembler_run& run) {
    run.expr = expression_result{};
    const evaluation e = evaluate(run, 0);
    run.expr.value = e.value;
    run.expr.relocatable = e.relocatable;
    run.expr.last_term_flags = e.last_term_flags;
    run.expr.external_combined = run.expr.external && e.parts > 1;
    return e.value;
}

uint16_t eval_next(assembler_run& run) {
    next_char(run);
    return eval_expr(run);
}

uint16_t eval_defining(assembler_run& run) {
    uint16_t value = eval_next(run);
    if (run.line.external_used) run.line.error_flags |= flag_conflict;
    return value;
}

uint16_t eval_register(assembler_run& run) {
    const uint16_t value = eval_expr(run);
    // An external reference places no word here, so it can never be filled in.
    if (run.expr.relocatable || (run.expr.last_term_flags & sym_external_definition) ||
        run.expr.external)
        run.line.error_flags |= flag_type;
    else if (value > 15)
        run.line.error_flags |= flag_range;
    return value & 0x0F;
}

uint16_t eval_register_next(assembler_run& run) {
    next_char(run);
    return eval_register(run);
}

}  // namespace kestrel
