// Test support: one assembler run without files, in which single instruction statements are
// assembled at a chosen location and their code is read back as text ("CCE2 0200'").
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/code_buffer.h"
#include "kestrel/core/encoder.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/operation_table.h"
#include "kestrel/core/scanner.h"
#include "kestrel/core/statement.h"

namespace kestrel {

class silent_console : public console_sink {
  public:
    void write(std::string_view) override {}
    void write_error(std::string_view) override {}
};

struct statement_harness {
    silent_console console;
    assembler_run run{console, output_sinks{}, run_environment{}};
    bool unknown_operation = false;  // the last statement named no operation of the table

    statement_harness() {
        run.symbols.create(2000);
        run.symbols.predefine_registers(false);
        run.pass = 2;
    }

    symbol_record& define(const char* name, uint16_t value, uint16_t flags) {
        symbol_record* sym = run.symbols.find_or_enter(name, value, flags);
        sym->value = value;
        sym->flags = flags;
        return *sym;
    }

    // Starts a line at `location` as the statement assembler does; the code buffer keeps an
    // open half word of the previous line only when `carry` is set.
    void start(std::string_view text, uint16_t location, bool carry = false) {
        if (!carry) run.code = code_buffer{};
        run.loc.counter = location;
        start_line(run);
        run.line.set_text(text);
        rewind_line(run);
        next_char(run);
    }

    // Assembles "OPERATION operands" (no label): reads the operation field, leaves the scan
    // on the blank before the operands and hands the statement to the encoder.
    void assemble(std::string_view text, uint16_t location = 0x0100, bool carry = false) {
        start(text, location, carry);
        std::string name(1, static_cast<char>(run.line.ch));
        while (peek_char(run) != ' ' && peek_char(run) != 0) {
            next_char(run);
            name += static_cast<char>(run.line.ch);
        }
        skip_blanks(run);
        auto match = find_operation(name);
        unknown_operation = !match;
        if (!match) return;
        if (match->pseudo) {
            encode_instruction(run, match->code, pseudo_format);
        } else {
            encode_instruction(run, instruction_opcode(match->code),
                               instruction_format(match->code));
        }
    }

    std::string code_text() const {
        std::string code, flags;
        describe(run, code, flags);
        return code;
    }

    std::string flag_letters() const {
        std::string code, flags;
        describe(run, code, flags);
        return unknown_operation ? flags + "?" : flags;
    }

    // The line's code as text, in the notation of the listing: a word begun on the previous
    // line as "  XX" (its low byte), complete words ("'" after a relocatable one), then an
    // open half word as "XX.." unless it is the carried one; and its error letters.
    static void describe(const assembler_run& run, std::string& code, std::string& flags) {
        code.clear();
        flags.clear();
        const code_buffer& buffer = run.code;
        char field[8];
        for (int i = 0; i < buffer.word_count; ++i) {
            const char* format = (i == 0 && buffer.first_word_carried) ? "  %02X%s" : "%04X%s";
            uint16_t value =
                (i == 0 && buffer.first_word_carried) ? buffer.words[0] & 0xFF : buffer.words[i];
            std::snprintf(field, sizeof field, format, value, buffer.relocatable[i] ? "'" : "");
            if (!code.empty()) code += ' ';
            code += field;
        }
        bool carried_open = buffer.first_word_carried && buffer.word_count == 0;
        if (buffer.half_word_open && !carried_open) {
            std::snprintf(field, sizeof field, "%02X..", buffer.words[buffer.word_count] >> 8);
            if (!code.empty()) code += ' ';
            code += field;
        }
        for (int i = 0; i < error_letter_count; ++i) {
            if (run.line.error_flags & (1u << i)) flags += error_letters[i];
        }
    }
};

}  // namespace kestrel
