// The dump verb's readable form, the disassembler's choices at the edges (an instruction cut
// short, an odd last byte, generated names that a module already uses) and the usage errors.
#include <gtest/gtest.h>

#include "kestrel/objtool/tests/objtool_test_support.h"

namespace kestrel::objtool::testing {
namespace {

// Each B or C field stores one word and moves the load address on by 2, so >0460 lands at
// relocatable >0000 and >0004 at >0002. The 9 field switches to absolute >0100 for one word, and
// the last A field returns to relocatable >0006, equal to the length in the 0 field. The named
// fields after that cover a relocatable and an absolute definition, a used and an unused
// reference, and a local symbol.
const std::vector<field> demo_fields = {
    {'0', 0x0006, "DEMO"},
    {'A', 0},
    {'B', 0x0460},
    {'C', 0x0004},
    {'9', 0x0100},
    {'B', 0},
    {'A', 6},
    {'1', 0},
    {'5', 0, "GO"},
    {'6', 0x1234, "KONST"},
    {'4', 0x0100, "EXT"},
    {'4', 0, "NONE"},
    {'H', 7, "LOCAL"},
};

TEST(Dump, OneLinePerFieldThenTheSummary) {
    temp_folder folder;
    folder.write("DEMO.OBJ", compose_text(demo_fields, "DEMO"));
    const tool_result r = run_tool({"dump", folder.path("DEMO.OBJ")});
    // A failed run stops the test here and shows the tool's error text, which explains more than a
    // mismatch in the long output below.
    ASSERT_EQ(r.status, 0) << r.err;
    // Positions are the record number from zero and the column from one. The 0 field takes
    // thirteen columns, so the next starts at 14; a tag with four digits takes five, and one with
    // a six-column name takes eleven. GO at column 49 is the last field of record 0, and KONST
    // opens record 1.
    EXPECT_EQ(r.out,
              "0000:01  0   program start, relocatable length            >0006  DEMO\n"
              "0000:14  A   load address, relocatable                    >0000\n"
              "0000:19  B   word at relocatable >0000, absolute          >0460\n"
              "0000:24  C   word at relocatable >0002, relocatable       >0004\n"
              "0000:29  9   load address, absolute                       >0100\n"
              "0000:34  B   word at >0100, absolute                      >0000\n"
              "0000:39  A   load address, relocatable                    >0006\n"
              "0000:44  1   entry address                                >0000\n"
              "0000:49  5   external definition, relocatable             >0000  GO\n"
              "0001:01  6   external definition, absolute                >1234  KONST\n"
              "0001:12  4   external reference, chain head absolute      >0100  EXT\n"
              "0001:23  4   external reference, unused                   >0000  NONE\n"
              "0001:34  H   local symbol, absolute                       >0007  LOCAL\n"
              "\n"
              "module DEMO, relocatable length >0006 (6 bytes), 3 words in 2 records, text form\n"
              "entry >0000\n"
              "definitions (2)\n  GO      >0000 relocatable\n  KONST   >1234 absolute\n"
              "references (2)\n  EXT     chain head >0100 absolute\n  NONE    unused\n"
              "local symbols (1)\n  LOCAL   >0007 absolute\n");

    std::string damaged = folder.read("DEMO.OBJ");
    // Index 76 is the last of the four sequence digits that begin at column 74, so 0000 turns into
    // 0009. The fields themselves stay intact, yet the dump must print none of them.
    damaged[76] = '9';
    folder.write("BAD.OBJ", damaged);
    const tool_result bad = run_tool({"dump", folder.path("BAD.OBJ")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, folder.path("BAD.OBJ") + ":0:74: sequence number 0009, expected 0000\n");
}

// A jump goes to the word after it plus twice its signed displacement: >10FF at >0400 gives >0402
// - 2, and >13FE at >0402 gives >0404 - 4, both >0400. That address alone therefore gets a label.
// The word >0201 would need a second word, but only one byte is left, so it becomes DATA and the
// odd byte becomes BYTE.
TEST(Disasm, WordsThatBeginNoWholeInstructionAreData) {
    temp_folder folder;
    // LI without its immediate word at the end, then an odd byte; a jump back to the start.
    folder.write("IMAGE.bin", std::string("\x10\xFF\x13\xFE\x02\x01\x7E", 7));
    const tool_result r =
        run_tool({"disasm", "--binary", folder.path("IMAGE.bin"), "--origin", "0x0400"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "* memory image from >0400, disassembled by kestrel-obj\n"
              "       AORG >0400\n"
              "A0400  JMP  A0400\n"
              "       JEQ  A0400\n"
              "       DATA >0201\n"
              "       BYTE >7E\n"
              "       END\n");
}

// The module defines L0000 and RBASE as absolute values 1 and 2, the very names the disassembler
// would generate for relocatable address 0 and for the relocatable base. Its own symbols keep
// their spelling, and the generated ones take an underscore. The jump to itself and the
// relocatable word >0000 must both use L_0000, or they would refer to the value 1.
TEST(Disasm, GeneratedNamesGiveWayToTheModulesNames) {
    temp_folder folder;
    folder.write("CLASH.OBJ", compose_text({{'0', 4, "CLASH"},
                                            {'A', 0},
                                            {'B', 0x10FF},
                                            {'C', 0x0000},
                                            {'A', 4},
                                            {'6', 1, "L0000"},
                                            {'6', 2, "RBASE"}},
                                           "CLASH"));
    const tool_result r = run_tool({"disasm", folder.path("CLASH.OBJ")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "* module CLASH, disassembled by kestrel-obj\n"
              "       IDT  'CLASH'\n"
              "       DEF  L0000,RBASE\n"
              "R_BASE EQU  $\n"
              "L0000  EQU  >0001\n"
              "RBASE  EQU  >0002\n"
              "       RORG R_BASE\n"
              "L_0000 JMP  L_0000\n"
              "       DATA L_0000\n"
              "       END\n");
}

TEST(Verbs, UsageErrors) {
    temp_folder folder;
    // The object file really exists, so a row that names it fails because of its arguments and not
    // because of a file that can't be opened.
    folder.write("DEMO.OBJ", compose_text(demo_fields, "DEMO"));
    const std::string demo = folder.path("DEMO.OBJ");
    const struct {
        std::vector<std::string> args;
        std::string first_line;
    } cases[] = {
        {{}, "usage: kestrel-obj check FILE.OBJ..."},
        {{"list"}, "kestrel-obj: unknown verb 'list'"},
        {{"check"}, "kestrel-obj: check needs at least one object file"},
        {{"dump", demo, demo}, "kestrel-obj: dump needs one object file"},
        {{"link", "--bogus", demo}, "kestrel-obj: unknown option --bogus"},
        {{"link", demo, "-o"}, "kestrel-obj: -o needs a value"},
        {{"link", "--base", ">G000", demo},
         "kestrel-obj: --base needs an address from 0 to >FFFF, not '>G000'"},
        {{"disasm", "--binary", demo},
         "kestrel-obj: disasm --binary IMAGE needs --origin ADDR and no object file"},
        {{"disasm", "--binary", demo, "--origin", ">0101"},
         "kestrel-obj: --origin must be an even address"},
        {{"disasm"}, "kestrel-obj: disasm needs one object file, or --binary IMAGE --origin ADDR"},
    };
    for (const auto& c : cases) {
        const tool_result r = run_tool(c.args);
        EXPECT_EQ(r.status, 1) << c.first_line;
        // Only the first line is compared, so text after it may change freely. The expected line
        // doubles as the failure message of the status check, since it tells which row of the
        // table failed.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line);
    }
    // Help that was asked for succeeds and goes to standard output, whereas a call without a verb
    // prints its usage text as an error with status 1.
    const tool_result help = run_tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.substr(0, 6), "usage:");
}

}  // namespace
}  // namespace kestrel::objtool::testing
