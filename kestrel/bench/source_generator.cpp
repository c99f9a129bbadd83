/*
 * Composes the program line by line from one sequence of pseudo-random draws, so an added or
 * reordered draw changes all the text after it. run() fixes the order: the definitions, then
 * tables and sections in the main file and its COPY files, then the routines still owed and the
 * DEF lists. Text goes through out_, which points at a source_file local to the method that opened
 * it. The counters of tables, workspaces and routines tell which names can be used as operands,
 * while the byte counts, kept as upper bounds, limit the sections and choose between short jumps
 * and branches.
 */
#include "kestrel/bench/source_generator.h"

#include <cstdio>
#include <string>

namespace kestrel::bench {

namespace {

const char* const routine_prefixes[] = {"GET", "PUT", "SET", "CHK", "RUN", "CMP",
                                        "INI", "SND", "RCV", "CAL", "FMT", "SCN"};
// Has to match the length of routine_prefixes, since routine_name() uses it both to choose the
// prefix and to divide the index.
const int prefix_count = 12;
const int constant_count = 100;
const int bit_count = 32;
const int external_count = 16;

// The callers draw with below(16), so this table needs at least 16 entries, and a seventeenth
// would not be chosen unless those calls change too.
const char* const remarks[] = {
    "next entry",         "keep the count",    "save return",      "clear the flag",
    "byte to high half",  "end of table?",     "step the pointer", "load the mask",
    "compare with limit", "restore workspace", "one more pass",    "status to R0",
    "device ready?",      "swap the bytes",    "double the index", "fetch the vector",
};

// Instruction mnemonics by format.
const char* const format1[] = {"MOV", "MOVB", "A",   "AB",   "S",   "SB",
                               "C",   "CB",   "SOC", "SOCB", "SZC", "SZCB"};
const char* const format2[] = {"JEQ", "JGT", "JH",  "JHE", "JL",  "JLE", "JLT",
                               "JMP", "JNC", "JNE", "JNO", "JOC", "JOP"};
const char* const format3[] = {"COC", "CZC", "XOR"};
const char* const format5[] = {"SLA", "SRA", "SRC", "SRL"};
const char* const format6[] = {"CLR",  "SETO", "INV",  "NEG",  "ABS",  "SWPB", "INC",
                               "INCT", "DEC",  "DECT", "BL",   "B",    "BLWP", "X",
                               "DIVS", "MPYS", "JSYS", "TOUT", "WRIT", "READ", "MSG"};
const char* const format7[] = {"IDLE", "RSET", "CKON", "CKOF", "LREX"};
const char* const format8[] = {"LI", "AI", "ANDI", "ORI", "CI"};
const char* const format10[] = {"SBO", "SBZ", "TB"};
const char* const format12[] = {"STST", "STWP", "LST", "LWP"};
const char* const format13[] = {"NOP", "RT", "SPIN"};

// N is deduced from the array, so a mnemonic table can grow or shrink without a count to keep in
// step.
template <int N>
const char* pick(random_numbers& random, const char* const (&names)[N]) {
    return names[random.below(N)];
}

}  // namespace

// Index 13 gives prefix 13 % 12 = 1 and number 13 / 12 = 1, hence PUT001. Names keep to six
// characters up to index 11999.
std::string source_generator::routine_name(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%03d", routine_prefixes[index % prefix_count],
                  index / prefix_count);
    return name;
}

// With the two-letter prefixes used here the name has six characters up to index 9999.
std::string source_generator::numbered(const char* prefix, int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%04d", prefix, index);
    return name;
}

// A low of 0 allows all sixteen registers. An index register is drawn with 1, because the TMS 9900
// takes R0 in that place to mean no indexing.
std::string source_generator::register_name(int low) {
    char name[8];
    std::snprintf(name, sizeof name, "R%d", low + random_.below(16 - low));
    return name;
}

// Lays the line out in columns: the label in six characters, the operation in four, the operands
// from offset 12 unless the operation is longer. A remark starts at offset 30, or one blank after
// operands that reach further.
void source_generator::statement(const std::string& label, const char* operation,
                                 const std::string& operands, bool remark) {
    char text[160];
    int length = std::snprintf(text, sizeof text, "%-6s %-4s %s", label.c_str(), operation,
                               operands.c_str());
    if (remark) {
        while (length < 29) text[length++] = ' ';
        std::snprintf(text + length, sizeof text - length, " %s", remarks[random_.below(16)]);
    } else {
        while (length > 0 && text[length - 1] == ' ') --length;
        // An empty operand field leaves the blanks of the format behind; cutting them ends a line
        // such as RTWP at its last letter.
        text[length] = 0;
    }
    out_->line("%s", text);
}

std::string source_generator::number() {
    char text[16];
    switch (random_.below(4)) {
        case 0:
            std::snprintf(text, sizeof text, ">%04X", random_.below(0x10000));
            break;
        case 1:
            std::snprintf(text, sizeof text, "%d", random_.below(1000));
            break;
        case 2:
            std::snprintf(text, sizeof text, "'%c%c'", 'A' + random_.below(26),
                          'a' + random_.below(26));
            break;
        default:
            std::snprintf(text, sizeof text, "-%d", 1 + random_.below(100));
            break;
    }
    return text;
}

// A symbol standing for an address: a table, a workspace, a routine or an external.
std::string source_generator::address_symbol() {
    ++references_;
    // Five draws in ten ask for a table, two for a workspace, two for a routine and one for an
    // external. While no table exists, kinds 0 to 4 fall through to the workspaces, so that no
    // undefined table is named.
    int kind = random_.below(10);
    if (kind < 5 && tables_ > 0) {
        std::string name = numbered("TB", random_.below(tables_));
        // The offset is even, 0 to 14, which keeps the address on a word boundary and inside even
        // the shortest table of 18 bytes.
        if (random_.chance(30)) name.append("+").append(std::to_string(2 * random_.below(8)));
        return name;
    }
    if (kind < 7 && workspaces_ > 0) return numbered("WS", random_.below(workspaces_));
    if (kind < 9) {
        // The index may lie up to three past the last routine written, which makes forward
        // references. With 10 routines written, index 13 raises routine_limit_ to 14, and run()
        // later writes routines until that many exist.
        int index = random_.below(routines_ + 4);
        if (index >= routine_limit_) routine_limit_ = index + 1;
        return routine_name(index);
    }
    return numbered("EX", random_.below(external_count));
}

// An immediate value: a number, a constant expression or an address.
std::string source_generator::value_operand() {
    // When the symbol budget is used up, plain numbers take over until enough further lines have
    // been written.
    if (!may_use_symbol()) return number();
    if (random_.chance(40)) {
        ++references_;
        std::string name = numbered("CN", random_.below(constant_count));
        if (random_.chance(30)) name += "*2+1";
        return name;
    }
    return address_symbol();
}

// Four operands in ten are a register, two are indirect, one is indirect with autoincrement and
// three are an address. Only the address forms need an extension word, and a third of them are
// indexed.
operand source_generator::general_operand() {
    operand op;
    int mode = random_.below(10);
    if (mode < 4) {
        op.text = register_name(0);
    } else if (mode < 6) {
        op.text = std::string("*").append(register_name(0));
    } else if (mode < 7) {
        op.text = std::string("*").append(register_name(0)).append("+");
    } else {
        op.extension = 2;
        std::string address;
        if (may_use_symbol()) {
            address = address_symbol();
        } else {
            char text[8];
            // Without a symbol the address is an even one from >8300 to >83FE.
            std::snprintf(text, sizeof text, ">%04X", 0x8300 + 2 * random_.below(128));
            address = text;
        }
        op.text = std::string("@").append(address);
        if (mode >= 9) op.text.append("(").append(register_name(1)).append(")");
    }
    return op;
}

// A backward jump to the last label, or a branch where that label is out of reach.
void source_generator::jump() {
    // The displacement counts from the word after the jump, so a jump 248 bytes past its label
    // spans 250 bytes, or 125 words, within the 128 words a backward jump can reach. Beyond that
    // the four-byte branch is written.
    if (jump_distance_ + 2 <= 250) {
        ++references_;
        statement("", pick(random_, format2), jump_target_, random_.chance(20));
        jump_distance_ += 2;
        section_bytes_ += 2;
        return;
    }
    ++references_;
    statement("", "B", "@" + jump_target_, random_.chance(20));
    jump_distance_ += 4;
    section_bytes_ += 4;
}

// One instruction of a format chosen with the weights of ordinary code.
void source_generator::instruction() {
    // Starts with the instruction word; the cases below add what their operands or immediate
    // values take.
    int size = 2;
    bool remark = random_.chance(25);
    int choice = random_.below(100);
    if (choice < 30) {
        operand source = general_operand();
        operand destination = general_operand();
        statement("", pick(random_, format1), source.text + "," + destination.text, remark);
        size += source.extension + destination.extension;
    } else if (choice < 40) {
        // jump() adds its own size to both byte counts, so this case returns before the additions
        // at the end, which would count it twice.
        jump();
        return;
    } else if (choice < 43) {
        operand source = general_operand();
        statement("", pick(random_, format3), source.text + "," + register_name(0), remark);
        size += source.extension;
    } else if (choice < 46) {
        operand source = general_operand();
        const char* name = random_.chance(70) ? (random_.chance(50) ? "LDCR" : "STCR") : "XOP";
        statement("", name, source.text + "," + std::to_string(random_.below(16)), remark);
        size += source.extension;
    } else if (choice < 51) {
        statement("", pick(random_, format5),
                  register_name(0) + "," + std::to_string(random_.below(16)), remark);
    } else if (choice < 66) {
        operand source = general_operand();
        statement("", pick(random_, format6), source.text, remark);
        size += source.extension;
    } else if (choice < 67) {
        statement("", pick(random_, format7), "", remark);
    } else if (choice < 82) {
        statement("", pick(random_, format8), register_name(0) + "," + value_operand(), remark);
        size += 2;
    } else if (choice < 84) {
        operand source = general_operand();
        statement("", random_.chance(50) ? "MPY" : "DIV", source.text + "," + register_name(0),
                  remark);
        size += source.extension;
    } else if (choice < 88) {
        // Gives -128 to 127, the range of the signed 8-bit displacement in a CRU bit instruction.
        std::string bit = std::to_string(random_.below(256) - 128);
        if (may_use_symbol() && random_.chance(60)) {
            ++references_;
            bit = numbered("BT", random_.below(bit_count));
        }
        statement("", pick(random_, format10), bit, remark);
    } else if (choice < 89) {
        statement("", "LIMI", std::to_string(random_.below(16)), remark);
        size += 2;
    } else if (choice < 91) {
        statement("", pick(random_, format12), register_name(0), remark);
    } else if (choice < 93) {
        statement("", pick(random_, format13), "", remark);
    } else if (choice < 95) {
        // PRINT is itself a symbol, named by the DXOP line of the definitions file, so its use
        // counts against the symbol budget.
        ++references_;
        operand source = general_operand();
        statement("", "PRINT", source.text, remark);
        size += source.extension;
    } else if (choice < 98) {
        operand source = general_operand();
        statement("", random_.chance(50) ? "PUSH" : "POP", source.text, remark);
        size += source.extension + 2;
    } else {
        // R13 holds the caller's workspace pointer after a BLWP, so the even offsets 0 to 30
        // address the caller's R0 to R15.
        statement("", "MOV",
                  "@" + std::to_string(2 * random_.below(16)) + "(R13),R" +
                      std::to_string(random_.below(16)),
                  remark);
        size += 2;
    }
    // Instructions inside skipped conditional blocks are added as well, which is why both counts
    // can exceed the real distance but still serve as limits.
    jump_distance_ += size;
    section_bytes_ += size;
}

// A conditional block: skipped, with an assembled or skipped ASMELSE part, or nested.
void source_generator::conditional_block() {
    auto lines = [this](int count) {
        for (int i = 0; i < count; ++i) instruction();
    };
    // Two is the largest case, the nested block; the others evaluate one symbol and are simply
    // counted high.
    references_ += 2;  // the conditions that are evaluated
    // The definitions file sets DEBUG to 0, FAST to 1 and LEVEL to 3, so LEVEL-2 is 1. These
    // values decide which parts are assembled, and changing one there changes the mix here.
    switch (random_.below(4)) {
        case 0:
            statement("", "ASMIF", "DEBUG", true);
            lines(2 + random_.below(6));
            statement("", "ASMEND", "", false);
            break;
        case 1:
            statement("", "ASMIF", "FAST", random_.chance(50));
            lines(1 + random_.below(5));
            statement("", "ASMELSE", "", false);
            lines(1 + random_.below(5));
            statement("", "ASMEND", "", false);
            break;
        case 2:
            statement("", "ASMIF", "FAST", false);
            lines(1 + random_.below(3));
            statement("", "ASMIF", "DEBUG", false);
            lines(1 + random_.below(3));
            statement("", "ASMELSE", "", false);
            lines(1 + random_.below(3));
            statement("", "ASMEND", "", false);
            statement("", "ASMEND", "", false);
            break;
        default:
            statement("", "IFC", "LEVEL-2", true);
            lines(1 + random_.below(4));
            statement("", "ENDC", "", false);
            break;
    }
}

// A routine: a heading comment, an entry label, code with loops, and a return.
void source_generator::routine() {
    std::string name = routine_name(routines_);
    comment("----------------------------------------------------");
    out_->line("* %s: %s", name.c_str(), remarks[random_.below(16)]);
    comment("----------------------------------------------------");
    jump_target_ = name;
    bool workspace_call = random_.chance(15);
    if (workspace_call) {
        // Needs at least one workspace, because below(0) would divide by zero; run() writes one
        // before its first section.
        statement(name, "LWPI", numbered("WS", random_.below(workspaces_)), true);
        ++references_;
        jump_distance_ = 4;
    } else {
        statement(name, "PUSH", "R11", true);
        jump_distance_ = 2;
    }
    section_bytes_ += jump_distance_;
    // Advanced before the body is written, so the routine can name itself and the forward
    // references count from the one after it.
    ++routines_;
    int body = 80 + random_.below(60);
    for (int i = 0; i < body; ++i) {
        // This test comes first, so every routine gets exactly one loop label: a body of 100 steps
        // places it at step 33. Jumps before it go back to the entry label, later ones to the
        // loop.
        if (i == body / 3) {
            std::string loop = numbered("LP", loops_++);
            statement(loop, "MOV", "*R1+,R2", true);
            section_bytes_ += 2;
            jump_target_ = loop;
            jump_distance_ = 2;
        } else if (random_.chance(3)) {
            conditional_block();
        } else if (random_.chance(4)) {
            out_->line("*");
        } else if (random_.chance(3)) {
            out_->line("* %s", remarks[random_.below(16)]);
        } else {
            instruction();
        }
    }
    // The return has to match the entry: RTWP after LWPI, and a form that takes R11 back off the
    // stack after PUSH R11.
    if (workspace_call) {
        statement("", "RTWP", "", false);
    } else if (random_.chance(60)) {
        statement("", "POPJ", "", true);
        section_bytes_ += 6;
    } else {
        statement("", "POP", "R11", false);
        statement("", "B", "*R11", false);
        section_bytes_ += 6;
    }
    section_bytes_ += 2;
}

// A data table: words, bytes and texts, some of them masked.
void source_generator::data_table() {
    // Counting the table at once lets its own address words refer to it.
    std::string name = numbered("TB", tables_++);
    out_->line("* table %s", name.c_str());
    std::string words = number() + "," + number();
    // The budget is asked again for each word, as address_symbol() has just used some of it.
    for (int i = 0; i < 2; ++i)
        if (may_use_symbol()) words.append(",").append(address_symbol());
    statement(name, "DATA", words, random_.chance(30));
    statement("", "DATA", numbered("CN", random_.below(constant_count)) + "," + number(), false);
    ++references_;
    char bytes[64];
    std::snprintf(bytes, sizeof bytes, ">%02X,%d,-%d,BT%04d", random_.below(256),
                  random_.below(128), 1 + random_.below(128), random_.below(bit_count));
    ++references_;
    statement("", "BYTE", bytes, false);
    const char* texts[] = {"'READY'", "'IT''S DONE'", "-'PROMPT'", "\"DEVICE ERROR\"",
                           "'NO RESPONSE',>0D,>0A"};
    if (random_.chance(10)) statement("", "MASK", ">8000", false);
    statement("", "TEXT", texts[random_.below(5)], random_.chance(30));
    // Written whether or not a mask was set, so a mask covers only the text of its own table.
    statement("", "MASK", "0", false);
    // Texts such as 'READY' have an odd length; the words that follow need an even address.
    statement("", "EVEN", "", false);
    // The longest table takes 8 + 4 bytes of DATA, 4 of BYTE and 13 of TEXT, which EVEN rounds up
    // from 29 to 30.
    section_bytes_ += 30;
    if (random_.chance(40)) {
        statement(numbered("WS", workspaces_++), "BSS", "32", true);
        section_bytes_ += 32;
    }
}

// A section of code and data at a fixed address, or in the relocatable code.
void source_generator::section() {
    out_->line("       PAGE");
    out_->line("********************************************************");
    out_->line("* section %d", sections_);
    out_->line("********************************************************");
    // Absolute sections start at >1000 to >C000 in steps of >1000, repeating after twelve. The
    // highest start plus the 10,000-byte limit is 59,152, which leaves 6,384 bytes below 64K for
    // the routine and table that cross the limit.
    if (relocatable_)
        statement("", "RORG", "", false);
    else
        out_->line("       AORG >%04X", 0x1000 + (sections_ % 12) * 0x1000);
    ++sections_;
    section_bytes_ = 0;
    std::string stack = numbered("ST", stacks_++);
    statement(stack, "BSS", "64", true);
    statement("", "DSTK", "R10", false);
    statement("", "ISTK", stack, false);
    ++references_;
    section_bytes_ += 68;
    // The limit is tested only between routines, so a section ends with a whole routine and may
    // run past it.
    while (section_bytes_ < 10000) {
        routine();
        if (random_.chance(50)) data_table();
    }
}

// Constants, CRU bits, build switches and an XOP name, in a COPY file that copies another.
void source_generator::definitions_file() {
    source_file defs(dir_ + "/BENCHEQU.ASM", total_lines_);
    out_ = &defs;
    comment("Definitions shared by the benchmark program");
    statement("DEBUG", "EQU", "0", true);
    statement("FAST", "EQU", "1", true);
    statement("LEVEL", "SET", "1", false);
    statement("LEVEL", "SET", "LEVEL+2", false);
    statement("", "DXOP", "PRINT,5", true);
    for (int i = 0; i < constant_count; ++i) {
        char value[16];
        // Values stay below >8000 because value_operand() may append *2+1: the largest, >7FFF,
        // then gives >FFFF and still fits a word.
        std::snprintf(value, sizeof value, ">%04X", random_.below(0x8000));
        statement(numbered("CN", i), "EQU", value, random_.chance(50));
    }
    statement("", "COPY", "BENCHBIT.ASM", false);
    // The COPY line above is the last line of the outer file, so out_ can move on without being
    // set back.
    source_file bits(dir_ + "/BENCHBIT.ASM", total_lines_);
    out_ = &bits;
    comment("CRU bits of the interfaces");
    for (int i = 0; i < bit_count; ++i)
        statement(numbered("BT", i), "EQU", std::to_string(i), random_.chance(50));
    // Both files close on return, and out_ must not keep pointing at them.
    out_ = nullptr;
}

// A COPY file of sections, and its COPY line in the main file.
void source_generator::copy_file(int index, long lines) {
    char name[32];
    std::snprintf(name, sizeof name, "BSEC%02d.ASM", index);
    // Has to be written before out_ changes, so that the COPY line lands in the file that does the
    // copying.
    statement("", "COPY", name, true);
    source_file* outer = out_;
    source_file file(dir_ + "/" + name, total_lines_);
    out_ = &file;
    comment("Code of the benchmark program");
    while (file.lines() < lines) section();
    out_ = outer;
}

void source_generator::run() {
    definitions_file();
    source_file main(dir_ + "/BENCH.ASM", total_lines_);
    out_ = &main;
    comment("KESTREL benchmark program: generated, every line assembles.");
    statement("", "IDT", "'BENCH'", false);
    statement("", "TITL", "'KESTREL BENCHMARK PROGRAM'", false);
    for (int i = 0; i < external_count; i += 8) {
        std::string names = numbered("EX", i);
        for (int j = 1; j < 8; ++j) names.append(",").append(numbered("EX", i + j));
        statement("", "REF", names, false);
    }
    statement("", "COPY", "BENCHEQU.ASM", false);
    // The first workspace has to exist before any section, since routine() draws among those
    // already written.
    statement(numbered("WS", workspaces_++), "BSS", "32", true);
    for (int i = 0; i < 20; ++i) data_table();
    section();
    relocatable_ = false;
    int copies = 0;
    // The margin leaves room for the closing section and the owed routines. A copy begun just
    // below the limit still runs to its full length, so the total can pass the target.
    while (total_lines_ + 3000 < target_lines_) {
        // The main file takes sections up to a tenth of the target, 25,000 lines of 250,000; after
        // that the rest goes into COPY files of at least 15,000 lines.
        if (main.lines() < target_lines_ / 10)
            section();
        else
            copy_file(copies++, 15000);
    }
    relocatable_ = true;
    section();
    // Routines named by forward references but not written yet.
    while (routines_ < routine_limit_) routine();
    // Runs after the last routine, when the count is final. Names go eight to a line with a
    // shorter last line: 20 routines give 8, 8 and 4.
    for (int i = 0; i < routines_; i += 8) {
        std::string names = routine_name(i);
        for (int j = 1; j < 8 && i + j < routines_; ++j)
            names.append(",").append(routine_name(i + j));
        statement("", "DEF", names, false);
    }
    statement("", "END", routine_name(0), false);
    out_ = nullptr;
    std::fprintf(stderr,
                 "%ld lines, %d routines, %d loops, %d tables, %d workspaces, %d sections, "
                 "%ld symbol uses\n",
                 total_lines_, routines_, loops_, tables_, workspaces_, sections_, references_);
}

}  // namespace kestrel::bench
