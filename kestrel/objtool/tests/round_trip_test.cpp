// kestrel and kestrel-obj together, as the real programs: the whole instruction set assembled,
// linked, disassembled and assembled again gives the same words; two modules that reference
// each other, assembled by kestrel, link to the image of the same modules with every external
// written out as its address.
#include <gtest/gtest.h>

#include <map>

#include "kestrel/core/tests/instruction_forms.h"
#include "kestrel/objtool/object_module.h"
#include "kestrel/objtool/object_reader.h"
#include "kestrel/objtool/tests/objtool_test_support.h"

namespace kestrel::objtool::testing {
namespace {

const std::string kestrel = "'" KESTREL_BINARY "'";
const std::string obj = "'" KESTREL_OBJ_BINARY "'";

class RoundTrip : public ::testing::Test {
  protected:
    // Runs a command in the folder; a failing status fails the test with the console output.
    void run(const std::string& command) {
        const int status = run_in(folder, command);
        ASSERT_EQ(status, 0) << command << "\n" << folder.read("console.out");
    }
    void assemble(const std::string& name, const std::string& options = "") {
        run(kestrel + " " + name + " " + options);
        ASSERT_NE(folder.read(name + ".LST").find("No Errors"), std::string::npos)
            << folder.read(name + ".LST");
    }
    object_module module_of(const std::string& name) {
        const object_file file = read_object(folder.read(name));
        EXPECT_TRUE(file.ok()) << name;
        std::vector<object_fault> faults;
        object_module module = build_module(file, faults);
        EXPECT_TRUE(faults.empty()) << name;
        return module;
    }
    temp_folder folder;
};

std::string forms_source() {
    std::string source = "       IDT  'FORMS'\n";
    for (const encoding_case& c : every_instruction)
        source += "       " + std::string(c.source) + "\n";
    return source + "TAB    DATA 0\nPORT   EQU  >0040\n       END\n";
}

// Instruction lines of a disassembly: everything but comments, directives and DATA.
int instruction_lines(const std::string& source) {
    int count = 0;
    for (const std::string& line : lines_of(source)) {
        if (line.empty() || line[0] == '*') continue;
        const std::string op = line.substr(7, line.find(' ', 7) - 7);
        for (const char* d : {"IDT", "DEF", "REF", "EQU", "AORG", "RORG", "DATA", "BYTE", "END"}) {
            if (op == d) --count;
        }
        ++count;
    }
    return count;
}

TEST_F(RoundTrip, EveryInstructionInEveryOperandForm) {
    folder.write("FORMS.ASM", forms_source());
    assemble("FORMS");
    run(obj + " link --base '>A000' -o FORMS.bin FORMS.OBJ");
    const std::string image = folder.read("FORMS.bin");
    ASSERT_GT(image.size(), 2 * std::size(every_instruction));

    // From the image: absolute code at >A000.
    run(obj + " disasm --binary FORMS.bin --origin '>A000' -o IMAGE.ASM");
    assemble("IMAGE");
    EXPECT_EQ(instruction_lines(folder.read("IMAGE.ASM")), std::size(every_instruction));
    run(obj + " link -o IMAGE.bin IMAGE.OBJ");
    EXPECT_EQ(folder.read("IMAGE.bin"), image);

    // From the object file: relocatable code, the same words with the same relocation marks.
    run(obj + " disasm FORMS.OBJ -o BACK.ASM");
    assemble("BACK");
    EXPECT_EQ(instruction_lines(folder.read("BACK.ASM")), std::size(every_instruction));
    const object_module forms = module_of("FORMS.OBJ"), back = module_of("BACK.OBJ");
    EXPECT_EQ(back.length, forms.length);
    ASSERT_EQ(back.segments.size(), forms.segments.size());
    for (size_t s = 0; s < forms.segments.size(); ++s) {
        EXPECT_EQ(back.segments[s].address, forms.segments[s].address);
        EXPECT_EQ(back.segments[s].relocatable, forms.segments[s].relocatable);
        ASSERT_EQ(back.segments[s].words.size(), forms.segments[s].words.size());
        for (size_t w = 0; w < forms.segments[s].words.size(); ++w) {
            EXPECT_EQ(back.segments[s].words[w].value, forms.segments[s].words[w].value) << w;
            EXPECT_EQ(back.segments[s].words[w].relocatable, forms.segments[s].words[w].relocatable)
                << w;
        }
    }
    run(obj + " link --base '>A000' -o BACK.bin BACK.OBJ");
    EXPECT_EQ(folder.read("BACK.bin"), image);
}

// MAIN (relocatable length >0034) and SUB (>000E) reference each other from relocatable and
// absolute code; `externals` is either the REF line or EQU lines with the final addresses.
std::string main_source(const std::string& externals) {
    return "       IDT  'MAIN'\n       DEF  START,COUNT\n" + externals +
           "START  LWPI WS\n       LI   R1,TABLE\n       BL   @PUTC\n       JMP  START\n"
           "COUNT  DATA 0\n       AORG >0100\nVEC    DATA WS,START\n       B    @PUTC\n"
           "       DATA TABLE\n       RORG\n       MOV  @TABLE,R2\nWS     BSS  32\n"
           "       END  START\n";
}

std::string sub_source(const std::string& externals) {
    return "       IDT  'SUB'\n       DEF  PUTC,TABLE\n" + externals +
           "PUTC   INC  @COUNT\n       RT\nTABLE  DATA 1,2,3\n       AORG >0200\n"
           "       DATA COUNT,START\n       B    @START\n       RORG\n       DATA COUNT\n"
           "       END\n";
}

std::string equ(const char* name, unsigned value) {
    char line[40];
    std::snprintf(line, sizeof line, "%-6s EQU  >%04X\n", name, value);
    return line;
}

TEST_F(RoundTrip, TwoModulesThatReferenceEachOther) {
    folder.write("MAIN.ASM", main_source("       REF  PUTC,TABLE\n"));
    folder.write("SUB.ASM", sub_source("       REF  COUNT,START\n"));
    assemble("MAIN");
    assemble("SUB");
    for (unsigned base : {0xA000u, 0x0000u}) {
        // Addresses worked out from the module lengths: SUB follows MAIN's >0034 bytes.
        const unsigned sub = base + 0x34;
        const std::string b = std::to_string(base);
        run(obj + " link --base " + b +
            " --format hex --map LINK.map -o LINK.hex MAIN.OBJ SUB.OBJ");
        char map[400];
        std::snprintf(map, sizeof map,
                      "MODULE    BASE   LENGTH  FILE\n"
                      "MAIN      >%04X  >0034   MAIN.OBJ\n"
                      "SUB       >%04X  >000E   SUB.OBJ\n\n"
                      "DEFINITION  ADDRESS  MODULE\n"
                      "COUNT       >%04X    MAIN\n"
                      "PUTC        >%04X    SUB\n"
                      "START       >%04X    MAIN\n"
                      "TABLE       >%04X    SUB\n\n"
                      "ENTRY   MODULE\n>%04X   MAIN\n",
                      base, sub, base + 0x0E, sub, base, sub + 6, base);
        EXPECT_EQ(folder.read("LINK.map"), map);

        // The same modules with every external an absolute address, each linked alone.
        folder.write("MAINX.ASM", main_source(equ("PUTC", sub) + equ("TABLE", sub + 6)));
        folder.write("SUBX.ASM", sub_source(equ("COUNT", base + 0x0E) + equ("START", base)));
        assemble("MAINX");
        assemble("SUBX");
        run(obj + " link --base " + b + " --format hex -o MAINX.hex MAINX.OBJ");
        run(obj + " link --base " + std::to_string(sub) + " --format hex -o SUBX.hex SUBX.OBJ");
        auto expected = read_intel_hex(folder.read("MAINX.hex"));
        for (auto [address, byte] : read_intel_hex(folder.read("SUBX.hex"))) {
            EXPECT_TRUE(expected.emplace(address, byte).second) << address;
        }
        EXPECT_EQ(read_intel_hex(folder.read("LINK.hex")), expected) << "base " << b;

        // The compressed form gives the same image.
        run(kestrel + " MAIN -B");
        run(kestrel + " SUB -B");
        run(obj + " link --base " + b + " --format hex -o PACKED.hex MAIN.OBJ SUB.OBJ");
        EXPECT_EQ(folder.read("PACKED.hex"), folder.read("LINK.hex"));
        run(kestrel + " MAIN");
        run(kestrel + " SUB");
    }
}

// Gaps, bytes, text, an unused reference, an absolute definition, two definitions of one
// address, references in data and in absolute code, and a module that ends in absolute code
// after a BSS.
const char mixed_source[] =
    "       IDT  'MIXED'\n       DEF  ENTRY,KONST,TABEND,ALIAS\n       REF  EXTA,EXTB,UNUSED\n"
    "KONST  EQU  >1234\nALIAS  EQU  ENTRY\n       BSS  4\nENTRY  LI   R2,TABLE+4\n       MOV  "
    "@TABLE+2(R2),R3\n"
    "       BLWP @EXTA\n       JEQ  NEXT\n       JMP  $+40\nNEXT   BYTE 1,2,3\n"
    "       TEXT 'AB'\n       EVEN\nTABLE  DATA EXTB,EXTA,TABLE\nTABEND BSS  2\n"
    "       AORG >F000\n       B    @ENTRY\n       LI   R0,EXTB\n       JMP  $\n"
    "       BSS  6\n       END  ENTRY\n";

// The disassembly of a module, assembled again with the same options, writes the same object
// file byte for byte (the clock is fixed): every field, symbol and the entry, in both forms.
TEST_F(RoundTrip, DisassembledModulesAssembleToTheSameObjectFile) {
    folder.write("MAIN.ASM", main_source("       REF  PUTC,TABLE\n"));
    folder.write("SUB.ASM", sub_source("       REF  COUNT,START\n"));
    folder.write("MIXED.ASM", mixed_source);
    for (const std::string options : {"", "-B"}) {
        for (const std::string name : {"MAIN", "SUB", "MIXED"}) {
            assemble(name, options);
            run(obj + " disasm " + name + ".OBJ -o AGAIN.ASM");
            assemble("AGAIN", options);
            // The module name comes from IDT, so only the file names differ.
            EXPECT_EQ(folder.read("AGAIN.OBJ"), folder.read(name + ".OBJ")) << name << options;
        }
    }
    const std::string again = folder.read("AGAIN.ASM");
    EXPECT_NE(again.find("       MOV  @RBASE+>001C(R2),R3\n"), std::string::npos) << again;
    EXPECT_NE(again.find("       JEQ  L0014\n"), std::string::npos) << again;
    EXPECT_NE(again.find("       JMP  $+40\n"), std::string::npos) << again;
    EXPECT_NE(again.find("       DATA EXTB\n"), std::string::npos) << again;
    EXPECT_NE(again.find("ENTRY  EQU  RBASE+>0004\n"), std::string::npos) << again;
    EXPECT_NE(again.find("       RORG RBASE+>0022\n       AORG >F010\n       END  ALIAS\n"),
              std::string::npos)
        << again;
}

// Sections that load one address more than once (banks, overlays): each label is defined once
// and each section reassembles to its own words, chains of an external running through several
// sections included. Beyond 36 labelled lines at one address, jumps are written with "$".
std::string banks_source(int count) {
    std::string text = "       IDT  'BANKS'\n";
    for (int bank = 0; bank < count; ++bank)
        text += "       AORG >6000\n       JMP  $\n       DATA " + std::to_string(bank) + "\n";
    return text + "       AORG >7000\n       B    @>6000\n       END\n";
}

TEST_F(RoundTrip, OverlaidSectionsKeepTheirOwnLabels) {
    const struct {
        const char* name;
        std::string source;
        std::vector<std::string> lines;  // expected in the disassembly, in this order
    } cases[] = {
        {"OVL",
         "       AORG >6000\nL1     JMP  L2\nL2     B    @L1\n       AORG >6000\nM1     JMP  M1\n"
         "       DATA 0\n       END\n",
         {"       AORG >6000", "A6000  JMP  A6002", "A6002  B    @A6000", "       AORG >6000",
          "A60001 JMP  A60001", "       DATA >0000"}},
        {"CHAIN",
         "       REF  EXT\n       AORG >6000\nB1     JMP  B1X\n       DATA EXT\nB1X    B    @B1\n"
         "       AORG >6000\nB2     JMP  B2\n       DATA EXT\n       DATA EXT\n       END\n",
         {"A6000  JMP  A6004", "       DATA EXT", "A6004  B    @A6000", "A60001 JMP  A60001",
          "       DATA EXT", "       DATA EXT"}},
        {"BANKS",
         banks_source(40),
         {"A6000  JMP  A6000", "A60001 JMP  A60001", "A6000Z JMP  A6000Z", "       JMP  $",
          "       B    @>6000"}},
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        folder.write(name + ".ASM", c.source);
        assemble(name);
        run(obj + " disasm " + name + ".OBJ -o AGAIN.ASM");
        assemble("AGAIN");
        const std::string again = folder.read("AGAIN.ASM");
        size_t at = 0;
        for (const std::string& line : c.lines) {
            at = again.find("\n" + line + "\n", at);
            ASSERT_NE(at, std::string::npos) << name << ": " << line << "\n" << again;
            ++at;
        }
        // AGAIN.ASM names the module as the source file does.
        EXPECT_EQ(folder.read("AGAIN.OBJ"), folder.read(name + ".OBJ")) << name << "\n" << again;
    }
}

}  // namespace
}  // namespace kestrel::objtool::testing
