#include "directives.h"

#include <gtest/gtest.h>

#include "program_harness.h"

namespace kestrel {
namespace {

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
    const expected_line expected[] = {
        {0x0000, "", ""},     {0x0003, "0000 0001", ""}, {0x0006, "", ""},  {0x0007, "0005", ""},
        {0x0008, "06..", ""}, {0x0009, "  00", ""},      {0x000A, "", "U"}, {0x000C, "", "T"},
        {no_loc, "", ""},     {0x0010, "0007", ""},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    EXPECT_EQ(r.symbols["D1"].value, 0x0004);
    EXPECT_EQ(r.symbols["B2"].value, 0x0008);
    EXPECT_EQ(r.symbols["E1"].value, 0x000A);
    EXPECT_EQ(r.symbols["L2"].value, 0x0010);
}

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

}  // namespace
}  // namespace kestrel
