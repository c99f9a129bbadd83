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

int digit_value(uint16_t c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    return d < base ? d : -1;
}

// The longest run of digits of the base at the current character; no digits give 0.
uint16_t scan_number(assembler_run& run, int base) {
    uint16_t value = 0;
    for (int d; (d = digit_value(run.line.ch, base)) >= 0; next_char(run))
        value = static_cast<uint16_t>(value * base + d);
    return value;
}

// A decimal number, or in MDEX mode a hexadecimal one when it starts with 0.
uint16_t scan_decimal(assembler_run& run) {
    return scan_number(run, run.opts.mdex && run.line.ch == '0' ? 16 : 10);
}

// One or two characters between quotes; the current character is the opening quote.
uint16_t scan_character_constant(assembler_run& run) {
    next_char(run);
    if (run.line.ch == '\'') {
        next_char(run);
        run.line.error_flags |= flag_syntax;
        return 0;
    }
    uint16_t value = 0;
    for (int count = 0; count < 2; ++count) {
        if (run.line.ch == 0) break;
        value = static_cast<uint16_t>(value << 8 | run.line.ch);
        next_char(run);
        if (run.line.ch == '\'') {
            next_char(run);
            return value;
        }
    }
    run.line.error_flags |= flag_syntax;
    return value;
}

// A symbol used as a term. A bad name or an XOP name is flag G with value 0; the evaluation
// goes on with the next operator.
void symbol_term(assembler_run& run, term& t) {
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

// Reads one term; false when no term can start here (flag G set).
bool read_term(assembler_run& run, term& t) {
    t = term{};
    uint16_t c = run.line.ch;
    if (c == '$') {
        t.value = run.loc.line_location;
        t.flags = run.loc.relocatable ? sym_relocatable : 0;
        next_char(run);
    } else if (c == '\'') {
        t.value = scan_character_constant(run);
    } else if (c == '#' || c == '>') {
        next_char(run);
        t.value = scan_number(run, 16);
    } else if (c == '%') {
        next_char(run);
        t.value = scan_decimal(run);
    } else if (c >= '0' && c <= '9') {
        t.value = scan_decimal(run);
    } else if (is_symbol_start(c)) {
        symbol_term(run, t);
    } else {
        run.line.error_flags |= flag_term;
        return false;
    }
    return true;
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
            return false;
    }
    next_char(run);
    return true;
}

}  // namespace

uint16_t eval_expr(assembler_run& run) {
    uint16_t value = 0;
    bool relocatable = false;
    operation op = operation::add;
    run.expr = expression_result{};

    if (run.line.ch == '+') {
        next_char(run);
    } else if (run.line.ch == '-') {
        next_char(run);
        op = operation::subtract;
    } else if (run.line.ch == '.') {
        if (peek_char(run) != '-') {
            run.line.error_flags |= flag_term;
            return 0;
        }
        next_char(run);
        next_char(run);
        op = operation::complement;
    }

    for (;;) {
        term t;
        if (!read_term(run, t)) break;
        apply(run, op, t, value, relocatable);
        run.expr.last_term_flags = t.flags;
        if (!read_operator(run, op)) break;
    }
    run.expr.value = value;
    run.expr.relocatable = relocatable;
    return value;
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
    uint16_t value = eval_expr(run);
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
