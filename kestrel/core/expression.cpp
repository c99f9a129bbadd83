#include "expression.h"

#include "assembler_run.h"
#include "error_flags.h"
#include "scanner.h"
#include "symbol_table.h"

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
    no_computation
};

struct term {
    uint16_t value = 0;
    uint16_t flags = 0;  // last-term flags: the relocatable bit decides the parity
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

// The digits of the base at text[pos] into value; the position after them.
int scan_digits(const char* text, int pos, int base, uint16_t& value) {
    for (int d; (d = classes.digit[static_cast<unsigned char>(text[pos])]) < base; ++pos)
        value = static_cast<uint16_t>(value * base + d);
    return pos;
}

// The longest run of digits of the base at the current character; no digits give 0.
uint16_t scan_number(line_cursor& at, int base) {
    uint16_t value = 0;
    at.pos = scan_digits(at.text, at.pos, base, value);  // a digit is not the line's end
    return value;
}

// A decimal number, or in MDEX mode a hexadecimal one when it starts with 0.
uint16_t scan_decimal(const assembler_run& run, line_cursor& at) {
    return scan_number(at, run.opts.mdex && at.ch() == '0' ? 16 : 10);
}

// One or two characters between quotes; the current character is the opening quote.
uint16_t scan_character_constant(assembler_run& run, line_cursor& at) {
    at.next();
    if (at.ch() == '\'') {
        at.next();
        run.line.error_flags |= flag_syntax;
        return 0;
    }
    uint16_t value = 0;
    for (int count = 0; count < 2; ++count) {
        if (at.ch() == 0) break;
        value = static_cast<uint16_t>(value << 8 | at.ch());
        at.next();
        if (at.ch() == '\'') {
            at.next();
            return value;
        }
    }
    run.line.error_flags |= flag_syntax;
    return value;
}

// A symbol used as a term. A bad name or an XOP name is flag G with value 0; the evaluation
// goes on with the next operator.
void symbol_term(assembler_run& run, line_cursor& at, term& t) {
    symbol_record* sym = scan_symbol_at(run, at);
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
    if (!sym->has(sym_predefined) && run.out.listing) {
        at.store(run);  // the listing sees the line as the scan left it
        run.out.listing->count_reference(run, *sym);
    }
}

// Reads one term; false when no term can start here (flag G set).
bool read_term(assembler_run& run, line_cursor& at, term& t) {
    t = term{};
    switch (classes.start[at.ch()]) {
        case term_start::symbol:
            symbol_term(run, at, t);
            return true;
        case term_start::decimal:
            t.value = scan_decimal(run, at);
            return true;
        case term_start::dollar:
            t.value = run.loc.line_location;
            t.flags = run.loc.relocatable ? sym_relocatable : 0;
            at.next();
            return true;
        case term_start::quote:
            t.value = scan_character_constant(run, at);
            return true;
        case term_start::hexadecimal:
            at.next();
            t.value = scan_number(at, 16);
            return true;
        case term_start::percent:
            at.next();
            t.value = scan_decimal(run, at);
            return true;
        case term_start::none:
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
    }
    relocatable = false;
}

// Reads the operator at the current character; false when the expression ends here.
bool read_operator(line_cursor& at, operation& op) {
    switch (at.ch()) {
        case '+': {
            uint16_t after = at.peek();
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
            uint16_t after = at.peek();
            at.next();  // the point is consumed in every case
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
            return false;
    }
    at.next();
    return true;
}

// The general evaluation of eval_at. Out of line (the attribute is a hint other compilers
// ignore): its loop keeps its state across calls, which costs a stack frame that the lone
// numbers of eval_at do not need.
[[gnu::noinline]] uint16_t eval_general(assembler_run& run, line_cursor& caller) {
    line_cursor at = caller;  // kept in registers through the evaluation
    uint16_t value = 0;
    bool relocatable = false;
    operation op = operation::add;
    run.expr = expression_result{};

    const uint16_t first = at.ch();
    if (first == '+') {
        at.next();
    } else if (first == '-') {
        at.next();
        op = operation::subtract;
    } else if (first == '.') {
        if (at.peek() != '-') {
            run.line.error_flags |= flag_term;
            return 0;
        }
        at.next();
        at.next();
        op = operation::complement;
    }

    for (;;) {
        term t;
        if (!read_term(run, at, t)) break;
        apply(run, op, t, value, relocatable);
        run.expr.last_term_flags = t.flags;
        if (!read_operator(at, op)) break;
    }
    run.expr.value = value;
    run.expr.relocatable = relocatable;
    caller = at;
    return value;
}

}  // namespace

namespace {

// A character constant of one or two characters closed by its quote at text[pos] (the opening
// quote) into value, as scan_character_constant reads it: the position after it, or -1 for any
// other text, which that function reads.
int closed_character_constant(const char* text, int pos, uint16_t& value) {
    const auto first = static_cast<unsigned char>(text[pos + 1]);
    if (first == '\'' || first == 0) return -1;
    if (text[pos + 2] == '\'') {
        value = first;
        return pos + 3;
    }
    if (text[pos + 2] == '\0' || text[pos + 3] != '\'') return -1;
    value = static_cast<uint16_t>(first << 8 | static_cast<unsigned char>(text[pos + 2]));
    return pos + 4;
}

}  // namespace

// Many operands are a lone constant, perhaps negative (@>83EC, -59, 10, 'Qf'): evaluated here
// with the result the general evaluation gives, an absolute value with no symbol flags.
uint16_t eval_at(assembler_run& run, line_cursor& caller) {
    const char* text = caller.text;
    const bool negative = text[caller.pos] == '-';
    int pos = caller.pos + (negative ? 1 : 0);
    const auto first = static_cast<unsigned char>(text[pos]);
    uint16_t value = 0;
    switch (classes.start[first]) {
        case term_start::decimal:
            pos = scan_digits(text, pos, run.opts.mdex && first == '0' ? 16 : 10, value);
            break;
        case term_start::hexadecimal:
            pos = scan_digits(text, pos + 1, 16, value);
            break;
        case term_start::quote:
            pos = closed_character_constant(text, pos, value);
            if (pos < 0) return eval_general(run, caller);
            break;
        default:
            return eval_general(run, caller);
    }
    if (operator_follows(text, pos)) return eval_general(run, caller);
    if (negative) value = static_cast<uint16_t>(0 - value);
    run.expr = expression_result{value, false, 0, nullptr};
    caller.pos = pos;
    return value;
}

uint16_t eval_register_expression(assembler_run& run, line_cursor& at) {
    const uint16_t value = eval_at(run, at);
    // An external reference places no word here, so it can never be filled in.
    if (run.expr.relocatable || (run.expr.last_term_flags & sym_external_definition) ||
        run.expr.external)
        run.line.error_flags |= flag_type;
    else if (value > 15)
        run.line.error_flags |= flag_range;
    return value & 0x0F;
}

uint16_t eval_expr(assembler_run& run) {
    if (run.line.pos < 0) {  // before the first character no term starts
        run.expr = expression_result{};
        run.line.error_flags |= flag_term;
        return 0;
    }
    line_cursor at{run.line.text, run.line.pos};
    const uint16_t value = eval_at(run, at);
    at.store(run);
    return value;
}

uint16_t eval_next(assembler_run& run) {
    line_cursor at = line_cursor::after_next(run);
    const uint16_t value = eval_at(run, at);
    at.store(run);
    return value;
}

uint16_t eval_defining(assembler_run& run) {
    uint16_t value = eval_next(run);
    if (run.line.external_used) run.line.error_flags |= flag_conflict;
    return value;
}

uint16_t eval_register(assembler_run& run) {
    if (run.line.pos < 0) {
        eval_expr(run);  // flag G, no value
        return 0;
    }
    line_cursor at{run.line.text, run.line.pos};
    const uint16_t value = eval_register_at(run, at);
    at.store(run);
    return value;
}

uint16_t eval_register_next(assembler_run& run) {
    line_cursor at = line_cursor::after_next(run);
    const uint16_t value = eval_register_at(run, at);
    at.store(run);
    return value;
}

}  // namespace kestrel
