// EQU, SET, DEF, REF, DXOP, IDT and UDEF: directives that define or declare symbols, with the
// refusals (flag X) for symbols whose kind does not allow it.
#include <cstdio>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/directives.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/expression.h"
#include "kestrel/core/scanner.h"
#include "kestrel/core/symbol_table.h"

namespace kestrel {

namespace {

void flag(assembler_run& run, uint16_t bits) {
    run.line.error_flags |= bits;
}

// A name exported by DEF is defined here like a label; only the name's own kinds refuse a value.
constexpr uint16_t not_definable_by_value =
    sym_predefined | sym_xop_name | sym_module_name | sym_external_reference;
// DEF accepts a name with or without a value, so it may stand before or after the label it
// exports.
constexpr uint16_t not_a_definition =
    sym_predefined | sym_xop_name | sym_module_name | sym_external_reference;
// sym_external_reference is not refused, so the same REF line passes again in pass 2, when its
// symbol already carries that flag.
constexpr uint16_t not_a_reference =
    sym_predefined | sym_xop_name | sym_module_name | sym_has_value | sym_external_definition;
// sym_module_name is left out for the same reason: pass 2 meets the label that pass 1 marked.
constexpr uint16_t not_a_module_name = sym_predefined | sym_xop_name | sym_has_value |
                                       sym_external_reference | sym_external_definition;

void set_definition_line(assembler_run& run, symbol_record& sym) {
    sym.definition_line = run.line.number;
    sym.definition_tag = run.line.tag;
}

// In pass 1, whether this EQU or SET defines the symbol a second time.
bool redefines(const symbol_record& sym, bool is_set) {
    // SET after SET is allowed; SET over a label or EQU symbol is not. EQU tolerates neither.
    if (is_set) return sym.has(sym_defined) && !sym.has(sym_set);
    return sym.has(sym_defined) || sym.has(sym_set);
}

// EQU and SET: the label takes the value and relocation of the expression. An expression with
// an external (flag X) gives an absolute value: the external's term is a chain link, whose
// relocation says where the previous reference stands, not what the name is.
void define_by_value(assembler_run& run, bool is_set) {
    run.line.no_location = true;
    uint16_t value = eval_defining(run);
    bool relocatable = run.expr.relocatable && !run.line.external_used;
    symbol_record* sym = run.line.label;
    if (!sym) {
        flag(run, flag_label);
        return;
    }
    run.line.shows_value = true;
    if (sym->flags & not_definable_by_value) {
        flag(run, flag_conflict);
        return;
    }
    if (run.pass == 1 && redefines(*sym, is_set)) sym->flags |= sym_multiply_defined;
    if (sym->has(sym_multiply_defined)) {
        flag(run, flag_multiple);
    } else if (is_set) {
        sym->flags |= sym_set;
    }
    sym->flags = static_cast<uint16_t>(sym->flags & ~sym_relocatable);
    sym->flags |= sym_defined | sym_has_value | (relocatable ? sym_relocatable : 0);
    sym->value = value;
    set_definition_line(run, *sym);
}

// DEF and REF: a list of names, each declared unless its kind refuses it (flag X).
void declare_names(assembler_run& run, bool reference) {
    run.line.no_location = true;
    uint16_t refused = reference ? not_a_reference : not_a_definition;
    do {
        next_char(run);
        symbol_record* sym = scan_symbol(run);
        if (!sym) return;
        if (sym->flags & refused) {
            flag(run, flag_conflict);
        } else if (reference) {
            sym->flags |= sym_external_reference | sym_defined;
            set_definition_line(run, *sym);
        } else {
            sym->flags |= sym_external_definition;
            // Pass 1 gave every name a line defines its value: a name without one cannot be
            // exported, and the object file gets no definition of it.
            if (run.output_pass() && !sym->has(sym_has_value)) flag(run, flag_undefined);
        }
    } while (run.line.ch == ',');
}

void set_module_name(assembler_run& run, const char* name, int length) {
    // The precision bounds the read, so name may point into the source line without a NUL of its
    // own; ABC is padded with five blanks.
    std::snprintf(run.module_name, sizeof run.module_name, "%-8.*s", length, name);
}

}  // namespace

void handle_equ(assembler_run& run) {
    define_by_value(run, false);
}

void handle_set(assembler_run& run) {
    define_by_value(run, true);
}

void handle_def(assembler_run& run) {
    declare_names(run, false);
}

void handle_ref(assembler_run& run) {
    declare_names(run, true);
}

void handle_dxop(assembler_run& run) {
    run.line.no_location = true;
    symbol_record* name = run.line.label;
    if (!name) {
        next_char(run);
        if (!is_symbol_start(run.line.ch)) {
            flag(run, flag_dxop);
            return;
        }
        name = scan_symbol(run);
        if (!name) return;
        if (run.line.ch != ',') {
            flag(run, flag_syntax);
            return;
        }
    }
    uint16_t number = eval_register_next(run);
    // Replaces all earlier flags. sym_defined lets look_up_operation accept the name until
    // prepare_pass clears it for the next pass.
    name->flags = sym_defined | sym_xop_name;
    // dispatch splits this into opcode and format: number 3 gives 0x2CC6, so opcode 0x2CC0 and
    // format 6.
    name->value = static_cast<uint16_t>(0x2C06 + 64 * number);
    set_definition_line(run, *name);
}

void handle_idt(assembler_run& run) {
    run.line.no_location = true;
    // With a label the operand is not read; a label longer than eight characters is cut to eight.
    if (symbol_record* label = run.line.label) {
        if (label->flags & not_a_module_name) {
            flag(run, flag_conflict);
            return;
        }
        label->flags = sym_defined | sym_module_name;
        set_definition_line(run, *label);
        set_module_name(run, label->name, 8);
        return;
    }
    next_char(run);
    if (run.line.ch != '\'') {
        flag(run, flag_syntax);
        return;
    }
    const char* start = run.line.text + run.line.pos + 1;
    int length = 0;
    // Stops at the NUL too, so an unclosed quote ends as a syntax error.
    for (next_char(run); run.line.ch != '\'' && run.line.ch != 0; next_char(run)) ++length;
    if (run.line.ch != '\'' || length < 1 || length > 8) {
        flag(run, flag_syntax);
        return;
    }
    next_char(run);
    set_module_name(run, start, length);
}

void handle_udef(assembler_run& run) {
    run.line.no_location = true;
    // Takes effect when prepare_pass next runs, so the line's place in the source does not matter.
    run.directives.udef_given = true;
}

}  // namespace kestrel
