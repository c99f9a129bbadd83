/*
 * Runs short assembler sources through the whole assembler and checks what each directive leaves
 * in the listing: location, generated code and error letters for every line, then symbol values
 * and flags where these matter. Most tests pair a source with a table of expected lines in the
 * same order, so adding a source line means adding a row. In the code column two dots mark a half
 * word still open, two leading blanks a high byte that belongs to the line before, and an
 * apostrophe a relocatable word. Many sources refer forward on purpose, since such references
 * expose addresses that differ between passes.
 */
#include "kestrel/core/directives.h"

#include <gtest/gtest.h>

#include "kestrel/core/tests/program_harness.h"

namespace kestrel {
namespace {

// The relocatable and the absolute counter are kept apart. A bare RORG goes on at 0002, behind the
// first DATA, while a bare AORG returns to >100, the address of the earlier AORG, so A2 gets the
// same address as A1.
TEST(Directives, SectionsAndTheirCounters) {
    const char* source =
        "       DATA 9\n"
        "       AORG >100\n"
        "A1     DATA 1\n"
        "       RORG\n"
        "RL1    DATA 2\n"
        "       RORG 0\n"
        "       RORG $+10\n"
        "RL2    DATA 3\n"
        "       AORG\n"
        "A2     DATA 4\n"
        "       AORG RL1\n"
        "       AORG >200X\n"
        "       AORG *\n";
    // The T rows show an operand of the wrong kind, absolute for RORG or relocatable for AORG: the
    // location stays where it was, at 0004 and 0102. The S row differs, since >200X still moves
    // the location to 0200 before the stray character is flagged.
    const expected_line expected[] = {
        {0x0000, "0009", ""}, {0x0100, "", ""},     {0x0100, "0001", ""}, {0x0002, "", ""},
        {0x0002, "0002", ""}, {0x0004, "", "T"},    {0x000E, "", ""},     {0x000E, "0003", ""},
        {0x0100, "", ""},     {0x0100, "0004", ""}, {0x0102, "", "T"},    {0x0200, "", "S"},
        {0x0200, "", ""},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    EXPECT_EQ(r.symbols["A1"].value, 0x0100);
    EXPECT_EQ(r.symbols["A1"].flags & sym_relocatable, 0);
    EXPECT_EQ(r.symbols["RL1"].value, 0x0002);
    EXPECT_NE(r.symbols["RL1"].flags & sym_relocatable, 0);
    EXPECT_EQ(r.symbols["RL2"].value, 0x000E);
}

// After the operand of AORG or RORG (an expression or "*") only a blank may follow.
TEST(Directives, CharactersAfterASectionOperand) {
    struct section_case {
        const char* line;
        uint16_t location;  // of the line, after the DATA at 0
        const char* flags;
    };
    // A stray character does not undo the operand: from location 2, $+4X still leads to 6. In RORG
    // >10X the absolute operand is refused first, so the flag is T and the location stays at 2.
    // AORG *X shows 0 because no absolute code has been placed yet.
    const section_case cases[] = {
        {"       RORG $+4X\n", 0x0006, "S"},       {"       RORG $+4,\n", 0x0006, "S"},
        {"       RORG *X\n", 0x0002, "S"},         {"       RORG $+4 comment\n", 0x0006, ""},
        {"       RORG >10X\n", 0x0002, "T"},       {"       AORG *X\n", 0x0000, "S"},
        {"       AORG >10 comment\n", 0x0010, ""},
    };
    for (const section_case& c : cases) {
        program_result r = run_program(std::string("       DATA 1\n") + c.line);
        ASSERT_EQ(r.lines.size(), 2u) << c.line;
        EXPECT_EQ(r.lines[1].location, c.location) << c.line;
        EXPECT_EQ(r.lines[1].flags, c.flags) << c.line;
    }
}

TEST(Directives, BssLeavesGapsThatLaterCodeRealigns) {
    const char* source =
        "       BSS  3\n"
        "D1     DATA 1\n"
        "       BSS  1\n"
        "       BYTE 5\n"
        "B2     BYTE 6\n"
        "E1     EVEN\n"
        "       BSS  FWD\n"
        "       BSS  D1\n"
        "FWD    EQU  2\n"
        "L2     DATA 7\n";
    // D1 starts at the odd location 3, so a zero byte fills 3 and the label moves to 4. BYTE 5 at
    // 7 likewise gets a zero for location 6 to make a whole word. Both flagged BSS lines still
    // reserve space: FWD adds 2 to reach 000C, and the relocatable D1 adds its value 4 to reach
    // 0010.
    const expected_line expected[] = {
        {0x0000, "", ""},     {0x0003, "0000 0001", ""}, {0x0006, "", ""},  {0x0007, "0005", ""},
        {0x0008, "06..", ""}, {0x0009, "  00", ""},      {0x000A, "", "U"}, {0x000C, "", "T"},
        {no_loc, "", ""},     {0x0010, "0007", ""},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    EXPECT_EQ(r.symbols["D1"].value, 0x0004);
    // B2 is even and keeps its place. The label of EVEN is moved past the fill byte, from 9 to
    // 000A.
    EXPECT_EQ(r.symbols["B2"].value, 0x0008);
    EXPECT_EQ(r.symbols["E1"].value, 0x000A);
    EXPECT_EQ(r.symbols["L2"].value, 0x0010);
}

// Every BSS whose size was unknown in pass 1 moved the labels behind it: each one is reported.
TEST(Directives, EveryBssOfUnknownSizeIsReported) {
    const char* source =
        "       BSS  S1\n"
        "       BSS  S2\n"
        "       BSS  S1\n"
        "S1     EQU  2\n"
        "S2     EQU  4\n"
        "       BSS  S2\n";
    program_result r = run_program(source);
    ASSERT_EQ(r.lines.size(), 6u);
    // S1 appears twice so that a second BSS with the same unknown name is shown to be reported
    // too.
    for (int i : {0, 1, 2}) EXPECT_EQ(r.lines[i].flags, "U") << i;
    // This BSS stands behind the definition of S2, so its size was known in pass 1 already.
    EXPECT_EQ(r.lines[5].flags, "");
    EXPECT_EQ(r.error_count, 3);
}

// A section start unknown in pass 1 moved the labels behind it as well: AORG and RORG lines
// whose operand was undefined in pass 1 are reported in the listing.
TEST(Directives, SectionStartUnknownInPassOneIsReported) {
    const char* source =
        "       B    @L1\n"
        "       AORG ORG\n"
        "L1     DATA 0\n"
        "       RORG REL\n"
        "ORG    EQU  >100\n"
        "       AORG ORG\n"
        "       RORG\n"
        "REL    DATA 0\n";
    program_result r = run_program(source);
    ASSERT_EQ(r.lines.size(), 8u);
    EXPECT_EQ(r.lines[1].flags, "U");
    // Only the U is required here, so the line may carry other letters as well.
    EXPECT_NE(r.lines[3].flags.find('U'), std::string::npos) << r.lines[3].flags;
    EXPECT_EQ(r.lines[5].flags, "");
    // The total counts flagged lines, not letters: one for AORG ORG and one for RORG REL.
    EXPECT_EQ(r.error_count, 2);
}

// The lines build on each other: an odd number of bytes leaves a half word open, and the next line
// completes it. Inserting or removing a byte therefore changes the code column of the lines after
// it, not just their locations.
TEST(Directives, BytesWordsAndText) {
    const char* source =
        "LAB    BYTE 255,-128\n"
        "       BYTE 256\n"
        "       BYTE LAB\n"
        "       DATA 1,LAB,3\n"
        "       TEXT 'AB'\n"
        "       TEXT -'AB'\n"
        "       TEXT 'IT''S'\n"
        "       TEXT \"Q\",13,'Z\n"
        "       MASK >8000\n"
        "       TEXT 'A',1\n"
        "       BYTE 1\n"
        "       MASK LAB\n"
        "       MASK 0\n"
        "       BYTE 2\n"
        "       DATA 1,2,3\n";
    // A refused BYTE value still takes its place as a zero byte, so 256 and the relocatable LAB
    // fill locations 2 and 3. The minus sign before a string negates its last character only: 'B'
    // is 42 and becomes BE. The doubled quote yields one 27, and the string without a closing
    // quote keeps its Z. Under MASK >8000 the bytes 41 and 01 come out as C1 and 81, until MASK 0
    // ends this. The last DATA first closes the half word left by BYTE 2 with a zero.
    const expected_line expected[] = {
        {0x0000, "FF80", ""},
        {0x0002, "00..", "R"},
        {0x0003, "  00", "T"},
        {0x0004, "0001 0000' 0003", ""},
        {0x000A, "4142", ""},
        {0x000C, "41BE", ""},
        {0x000E, "4954 2753", ""},
        {0x0012, "510D 5A..", "S"},
        {0x0015, "", ""},
        {0x0015, "  C1 81..", ""},
        {0x0017, "  81", ""},
        {0x0018, "", "T"},
        {0x0018, "", ""},
        {0x0018, "02..", ""},
        {0x0019, "  00 0001 0002 0003", ""},
    };
    expect_lines(run_program(source).lines, expected);
}

// Tabs in a string expand to blanks, so a TEXT line can hold more than the 128 bytes a line
// generates: the first 128 are placed, the rest is dropped and takes no space, and flag R.
// In the items of DATA and BYTE, "$" is the address of the word or byte that the item fills;
// instructions and the other directives keep the statement's location.
TEST(Directives, DollarInDataAndByteItemsIsTheAddressTheItemFills) {
    const char* source =
        "       AORG >0100\n"
        "       DATA $,$\n"
        "       AORG >0200\n"
        "       DATA 1,$-2\n"
        "       BYTE $->200,$->200\n"
        "       BYTE 0\n"
        "       DATA $,$\n"
        "       JMP  $\n"
        "       LI   R1,$\n";
    // In DATA 1,$-2 the second word lies at 0202 and so holds 0200. DATA at the odd 0207 is
    // aligned before "$" is taken, which gives 0208 and 020A. LI shows the contrast: its operand
    // word lies at 0210 but holds 020E, the start of the statement. JMP to itself is FF, one word
    // back from the following instruction.
    const expected_line expected[] = {
        {0x0100, "", ""},
        {0x0100, "0100 0102", ""},
        {0x0200, "", ""},
        {0x0200, "0001 0200", ""},
        {0x0204, "0405", ""},
        {0x0206, "00..", ""},
        {0x0207, "  00 0208 020A", ""},
        {0x020C, "10FF", ""},
        {0x020E, "0201 020E", ""},
    };
    expect_lines(assemble_program(source), expected);
}

TEST(Directives, TextLongerThanALineHoldsKeepsTheFirst128Bytes) {
    // The first tab stands in column 8 and gives one blank, the other fifteen give eight each: 121
    // blanks. With the eight letters that makes 129 bytes, one more than fits, so the H is
    // dropped.
    const std::string source = " TEXT '" + std::string(16, '\t') + "ABCDEFGH'\n RT\n";
    const std::vector<assembled_line> lines = assemble_program(source);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].flags, "R");
    std::string words;
    // Sixty words hold 120 of the blanks; the last blank shares a word with the A.
    for (int i = 0; i < 60; ++i) words += "2020 ";
    EXPECT_EQ(lines[0].code, words + "2041 4243 4445 4647");
    // The next line starts at 128, not 129, because the dropped byte takes no space.
    EXPECT_EQ(lines[1].location, 0x0080);
    EXPECT_EQ(lines[1].code, "045B");
    EXPECT_EQ(lines[1].flags, "");
}

TEST(Directives, SymbolDefinitions) {
    const char* source =
        "CNT    SET  1\n"
        "CNT    SET  CNT+1\n"
        "SIZE   EQU  >20\n"
        "       EQU  5\n"
        "TWICE  EQU  1\n"
        "TWICE  EQU  2\n"
        "HERE   EQU  $\n"
        "       REF  EXT1,EXT2\n"
        "       DEF  START,EXT1\n"
        "BAD    EQU  EXT2\n"
        "START  DATA CNT\n"
        "       REF  START\n"
        "EXT1   EQU  1\n"
        "R3     SET  1\n";
    // Both TWICE lines carry M, the first one too, since the mark set in pass 1 stays on the
    // symbol. The X rows are clashes of kind: exporting or defining an external name, using one as
    // an EQU value, making a defined label external, and setting a register name.
    const expected_line expected[] = {
        {no_loc, "", ""},  {no_loc, "", ""},  {no_loc, "", ""},     {no_loc, "", "L"},
        {no_loc, "", "M"}, {no_loc, "", "M"}, {no_loc, "", ""},     {no_loc, "", ""},
        {no_loc, "", "X"}, {no_loc, "", "X"}, {0x0000, "0002", ""}, {no_loc, "", "X"},
        {no_loc, "", "X"}, {no_loc, "", "X"},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    // The first SET starts again from 1 in each pass, so the sum does not grow from pass to pass.
    EXPECT_EQ(r.symbols["CNT"].value, 2);
    EXPECT_NE(r.symbols["CNT"].flags & sym_set, 0);
    EXPECT_EQ(r.symbols["SIZE"].value, 0x20);
    EXPECT_EQ(r.symbols["SIZE"].flags & sym_relocatable, 0);
    EXPECT_NE(r.symbols["HERE"].flags & sym_relocatable, 0);
    EXPECT_NE(r.symbols["TWICE"].flags & sym_multiply_defined, 0);
    // EXT1 is refused in the same DEF line, but START before it is still exported.
    EXPECT_NE(r.symbols["START"].flags & sym_external_definition, 0);
    EXPECT_NE(r.symbols["EXT2"].flags & sym_external_reference, 0);
}

// A name exported by DEF may get its value from EQU or SET, whichever comes first: the
// definition is accepted in every pass and the exported value is the defined one.
TEST(Directives, ExportedNamesDefinedByValue) {
    const struct {
        const char* source;
        uint16_t value;
    } cases[] = {
        {"       DEF  MID\nMID    EQU  >1234\n", 0x1234},
        {"MID    EQU  >1234\n       DEF  MID\n", 0x1234},
        {"       DEF  MID\nMID    SET  1\nMID    SET  MID+2\n", 3},
        {"MID    SET  7\n       DEF  MID\n", 7},
    };
    // The two SET lines also show that the exported value is the last one: 1, then 1 + 2 = 3.
    for (const auto& c : cases) {
        program_result r = run_program(c.source);
        EXPECT_EQ(r.error_count, 0) << c.source;
        for (const assembled_line& line : r.lines) EXPECT_EQ(line.flags, "") << c.source;
        EXPECT_EQ(r.symbols["MID"].value, c.value) << c.source;
        EXPECT_NE(r.symbols["MID"].flags & sym_external_definition, 0) << c.source;
    }
}

TEST(Directives, ModuleNameAndEntry) {
    struct idt_case {
        const char* source;
        const char* module;
        const char* flags;
    };
    // A name is padded with blanks to eight characters. One that is too long, empty, unquoted or
    // not closed is refused as a whole, and the module stays PROG. Without an operand the label
    // gives the name.
    const idt_case cases[] = {
        {"       IDT  'MYPROG'\n", "MYPROG  ", ""},
        {"       IDT  'TOOLONGNAME'\n", "PROG    ", "S"},
        {"       IDT  ''\n", "PROG    ", "S"},
        {"       IDT  MYPROG\n", "PROG    ", "S"},
        {"       IDT  'OPEN\n", "PROG    ", "S"},
        {"NAMED  IDT\n", "NAMED   ", ""},
    };
    for (const idt_case& c : cases) {
        program_result r = run_program(c.source);
        ASSERT_EQ(r.lines.size(), 1u) << c.source;
        EXPECT_EQ(r.module_name, c.module) << c.source;
        EXPECT_EQ(r.lines[0].flags, c.flags) << c.source;
        EXPECT_TRUE(r.lines[0].no_location) << c.source;
    }
    program_result named = run_program("NAMED  IDT\n");
    // Comparing the whole flag word shows that a module label has no sym_has_value, unlike an
    // ordinary label.
    EXPECT_EQ(named.symbols["NAMED"].flags, sym_defined | sym_module_name);

    program_result entry = run_program("START  DATA 1\n       END  START\n       DATA 2\n");
    ASSERT_EQ(entry.lines.size(), 2u);  // nothing after END is read
    EXPECT_TRUE(entry.entry_given);
    // START lies at 0, so the value alone could not tell an entry at 0 from none; entry_given
    // decides that.
    EXPECT_EQ(entry.entry_value, 0);
    EXPECT_TRUE(entry.lines[1].no_location);
    // Blanks after END are not an operand.
    EXPECT_FALSE(run_program("       END     \n").entry_given);
    program_result external = run_program("       REF  EXT\n       END  EXT\n");
    EXPECT_EQ(external.lines[1].flags, "X");
}

TEST(Directives, XopNamesFromDxop) {
    const char* source =
        "MSG    DATA 0\n"
        "       DXOP PRINT,5\n"
        "       PRINT @MSG\n"
        "       XOP  @MSG,5\n"
        "WRITE  DXOP 6\n"
        "       WRITE *R1\n"
        "       DXOP 7\n"
        "       DXOP NONAME 7\n";
    // The defined name and the plain XOP give the same code: 2D40 for number 5, plus 20 for a
    // symbolic operand. WRITE gets its number with the name as label instead: 2D80 for number 6,
    // plus 11 for *R1. A DXOP with no name at all is flagged D, one without the comma S.
    const expected_line expected[] = {
        {0x0000, "0000", ""},       {no_loc, "", ""},  {0x0002, "2D60 0000'", ""},
        {0x0006, "2D60 0000'", ""}, {no_loc, "", ""},  {0x000A, "2D91", ""},
        {no_loc, "", "D"},          {no_loc, "", "S"},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    EXPECT_EQ(r.symbols["PRINT"].flags, sym_defined | sym_xop_name);
    // The low bits of the stored value do not reach the code: the lines above show 2D60, without
    // the 6.
    EXPECT_EQ(r.symbols["PRINT"].value, 0x2D46);
}

// Pass 1 meets an XOP name used before its DXOP as an unknown operation. Every later pass does
// the same, so the line takes no space in any pass and the labels behind it keep their values.
TEST(Directives, XopNameUsedBeforeItsDxopIsUnknownInEveryPass) {
    const char* source =
        "       B    @LATER\n"
        "       PRINT @MSG\n"
        "       DXOP PRINT,5\n"
        "MSG    DATA 1\n"
        "       PRINT @MSG\n"
        "LATER  DATA $\n";
    // The early PRINT and MSG share location 4, because the unknown operation generates nothing.
    // Were PRINT still known from pass 1, it would take four bytes in the next pass and push LATER
    // from 000A to 000E, while B had been given the old address.
    const expected_line expected[] = {
        {0x0000, "0460 000A'", ""}, {0x0004, "", "O"},          {no_loc, "", ""},
        {0x0004, "0001", ""},       {0x0006, "2D60 0004'", ""}, {0x000A, "000A'", ""},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    EXPECT_EQ(r.symbols["LATER"].value, 0x000A);
    EXPECT_EQ(r.symbols["PRINT"].flags, sym_defined | sym_xop_name);
}

TEST(Directives, SoftwareStack) {
    const char* source =
        "       DSTK R10\n"
        "       PUSH R1\n"
        "       POP  R1\n"
        "       POPJ\n"
        "       ISTK >1000\n"
        "       BYTE 1\n"
        "       DSTK R2\n"
        "       PSHR @TAB\n"
        "       POPR @TAB(R3)\n"
        "TAB    DATA 0\n";
    // The stack grows upward and its register points at the next free word: PUSH is one move with
    // increment (CE81), and POP steps back by two before it moves (064A C05A). POPJ pops into R11
    // and branches through it. After DSTK R2 the same operations use R2, as in 0642. BYTE 1 leaves
    // an odd location, so PSHR first fills it with a zero byte and its instruction starts at 0012.
    const expected_line expected[] = {
        {0x0000, "", ""},
        {0x0000, "CE81", ""},
        {0x0002, "064A C05A", ""},
        {0x0006, "064A C2DA 045B", ""},
        {0x000C, "020A 1000", ""},
        {0x0010, "01..", ""},
        {0x0011, "", ""},
        {0x0011, "  00 CCA0 001C'", ""},
        {0x0016, "0642 C8D2 001C'", ""},
        {0x001C, "0000", ""},
    };
    expect_lines(run_program(source).lines, expected);
}

TEST(Directives, ListingControlsAndOptions) {
    const char* source =
        "       TITL 'A TITLE'\n"
        "       PAGE\n"
        "       UNL\n"
        "       LIST\n"
        "       TUN\n"
        "       BUN\n"
        "       DUN\n"
        "       DREG anything at all\n"
        "       UDEF\n"
        "       OPTION XREF,SYMT,OBJ,MUNLST\n"
        "       OPTION NOLIST,LIST,TUNLST\n"
        "       OPTION BOGUS,XREF\n"
        "       TITL NOQUOTE\n"
        "       DATA 1\n";
    // UNL and LIST show a location, while the other control lines show none. DREG takes any text
    // without a flag.
    const expected_line expected[] = {
        {no_loc, "", ""},  {no_loc, "", ""},     {0x0000, "", ""}, {0x0000, "", ""},
        {no_loc, "", ""},  {no_loc, "", ""},     {no_loc, "", ""}, {no_loc, "", ""},
        {no_loc, "", ""},  {no_loc, "", ""},     {no_loc, "", ""}, {no_loc, "", "S"},
        {no_loc, "", "S"}, {0x0000, "0001", ""},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    // The later TITL without quotes is flagged S and leaves this title in place.
    EXPECT_EQ(r.title, "A TITLE");
    EXPECT_TRUE(r.cross_reference);
    EXPECT_TRUE(r.local_symbols);
}

TEST(Directives, ALongTitleIsCutToEightyOneCharacters) {
    std::string text(100, 'T');
    // Index 80 is the 81st character, so a cut that is one too short would lose the E.
    text[80] = 'E';  // the last character kept
    program_result r = run_program("       TITL '" + text + "'\n");
    EXPECT_EQ(r.title, text.substr(0, 81));
    EXPECT_EQ(r.lines[0].flags, "");
}

TEST(Directives, CopyOfAMissingFileFlagsTheLineAndGoesOn) {
    // The missing file generates nothing, so DATA still starts at 0.
    const expected_line expected[] = {{no_loc, "", "F"}, {0x0000, "0001", ""}};
    expect_lines(run_program("       COPY NOSUCH.ASM\n       DATA 1\n").lines, expected);
}

TEST(Directives, CopiedLinesAreAssembledInPlace) {
    program_result r = run_program("       DATA 1\n       COPY {DIR}/INC.ASM\nAFTER  DATA 3\n", {},
                                   {{"INC.ASM", "INSIDE DATA 2\n"}});
    // The COPY line itself is listed, followed by the line it brings in.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1].flags, "");
    EXPECT_EQ(r.lines[2].code, "0002");
    EXPECT_EQ(r.symbols["INSIDE"].value, 2);
    // The copied word lies at 2 and moves AFTER to 4.
    EXPECT_EQ(r.symbols["AFTER"].value, 4);
}

// FAR is used but not defined in pass 1. With UDEF the start of the next pass turns it into an
// external reference that counts as defined, so the branch is no longer flagged.
TEST(Directives, UdefMakesUndefinedSymbolsExternal) {
    program_result with = run_program("       UDEF\n       B    @FAR\n");
    EXPECT_EQ(with.lines[1].flags, "");
    EXPECT_NE(with.symbols["FAR"].flags & sym_external_reference, 0);
    program_result without = run_program("       B    @FAR\n");
    EXPECT_EQ(without.lines[0].flags, "U");
}

TEST(Directives, LabelsAfterOddGapsAgreeBetweenPasses) {
    // Forward references are resolved with pass-1 values; they must equal the pass-2 ones.
    const char* source =
        "       B    @LATER\n"
        "       BSS  1\n"
        "       BYTE 5\n"
        "       DATA 6\n"
        "LATER  DATA LATER,ABS\n"
        "       AORG >101\n"
        "       BYTE 7\n"
        "       DATA 8\n"
        "ABS    DATA ABS\n";
    // BSS leaves location 5, so BYTE 5 is the low half of the word at 4 and DATA 6 needs no
    // padding. After AORG >101 the same happens with the word at >100. B already holds 0008, the
    // final address of LATER. In the LATER line only the first word is marked relocatable, since
    // ABS is an absolute address.
    const expected_line expected[] = {
        {0x0000, "0460 0008'", ""}, {0x0004, "", ""},           {0x0005, "0005", ""},
        {0x0006, "0006", ""},       {0x0008, "0008' 0104", ""}, {0x0101, "", ""},
        {0x0101, "0007", ""},       {0x0102, "0008", ""},       {0x0104, "0104", ""},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    EXPECT_EQ(r.symbols["LATER"].value, 0x0008);
    EXPECT_EQ(r.symbols["ABS"].value, 0x0104);
}

}  // namespace
}  // namespace kestrel
