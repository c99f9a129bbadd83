#include "kestrel/core/conditional_assembly.h"

#include <gtest/gtest.h>

#include <string>

#include "kestrel/core/tests/program_harness.h"

namespace kestrel {
namespace {

TEST(ConditionalAssembly, OnlyTheChosenPartIsAssembled) {
    const char* source =
        "       ASMIF 0\n"
        "       DATA 1\n"
        "       ASMELSE\n"
        "       DATA 2\n"
        "       ASMEND\n"
        "       IFC  1\n"
        "       DATA 3\n"
        "       ASMELSE\n"
        "       DATA 4\n"
        "       ENDC\n";
    // A conditional directive read while lines are skipped is listed without location, like
    // every skipped line (here the first ASMELSE and the ENDC).
    const expected_line expected[] = {
        {0x0000, "", ""}, {no_loc, "", ""}, {no_loc, "", ""},     {0x0000, "0002", ""},
        {0x0002, "", ""}, {0x0002, "", ""}, {0x0002, "0003", ""}, {0x0004, "", ""},
        {no_loc, "", ""}, {no_loc, "", ""},
    };
    expect_lines(run_program(source).lines, expected);
}

TEST(ConditionalAssembly, APartOpenedWhileSkippingStaysSkipped) {
    const char* source =
        "       ASMIF 0\n"
        "SKIP1  DATA 1\n"
        "       ASMIF 1\n"
        "SKIP2  DATA 2\n"
        "       ASMELSE\n"
        "SKIP3  DATA 3\n"
        "       ASMEND\n"
        "       ASMELSE\n"
        "KEPT   DATA 4\n"
        "       ASMEND\n";
    program_result r = run_program(source);
    ASSERT_EQ(r.lines.size(), 10u);
    // Lines 1-7 are read while skipping, the nested ASMIF, ASMELSE and ASMEND included.
    for (int skipped = 1; skipped <= 7; ++skipped)
        EXPECT_TRUE(r.lines[skipped].no_location) << skipped;
    for (int listed : {0, 8, 9}) EXPECT_FALSE(r.lines[listed].no_location) << listed;
    EXPECT_EQ(r.lines[8].code, "0004");
    EXPECT_EQ(r.symbols.count("SKIP1") + r.symbols.count("SKIP2") + r.symbols.count("SKIP3"), 0u);
    EXPECT_EQ(r.symbols["KEPT"].value, 0);
    EXPECT_EQ(r.error_count, 0);
}

TEST(ConditionalAssembly, StructureErrors) {
    const expected_line expected[] = {
        {0x0000, "", "C"},
        {0x0000, "", "C"},
        {0x0000, "", "C"},
    };
    expect_lines(run_program("       ASMEND\n       ENDC\n       ASMELSE\n").lines, expected);

    program_result open = run_program("       ASMIF 1\n       DATA 1\n");
    EXPECT_EQ(open.error_count, 1);  // the nesting error at the end of the run
    EXPECT_NE(open.console.find("1 Assembly errors"), std::string::npos);
}

TEST(ConditionalAssembly, FiftyLevelsAndNoMore) {
    std::string source;
    for (int i = 0; i < 51; ++i) source += "       ASMIF 1\n";
    for (int i = 0; i < 51; ++i) source += "       ASMEND\n";
    program_result r = run_program(source);
    ASSERT_EQ(r.lines.size(), 102u);
    EXPECT_EQ(r.lines[49].flags, "");
    EXPECT_EQ(r.lines[50].flags, "C");  // the 51st level is refused
    EXPECT_EQ(r.lines[100].flags, "");
    EXPECT_EQ(r.lines[101].flags, "C");  // so one ASMEND is left over
    EXPECT_EQ(r.error_count, 2);
}

TEST(ConditionalAssembly, AConditionUnknownInPassOneCountsAsTrueInEveryPass) {
    const char* source =
        "       ASMIF LATER\n"
        "FIRST  DATA 1\n"
        "       ASMEND\n"
        "LATER  EQU  0\n"
        "NEXT   DATA 2\n"
        "       REF  EXT\n"
        "       ASMIF EXT\n"
        "       ASMEND\n";
    program_result r = run_program(source);
    ASSERT_EQ(r.lines.size(), 8u);
    EXPECT_EQ(r.lines[0].flags, "CU");  // remembered from pass 1
    EXPECT_EQ(r.lines[1].code, "0001");
    EXPECT_EQ(r.symbols["NEXT"].value, 2);  // same address in both passes
    EXPECT_EQ(r.lines[6].flags, "CT");      // also remembered from pass 1
}

// Every condition unknown in pass 1 is remembered, not only the first one.
TEST(ConditionalAssembly, EveryConditionUnknownInPassOneIsRemembered) {
    const char* source =
        "       B    @LAST\n"
        "       ASMIF F1\n"
        "       DATA 1\n"
        "       ASMEND\n"
        "       ASMIF F2\n"
        "       DATA 2\n"
        "       ASMEND\n"
        "F1     EQU  0\n"
        "F2     EQU  0\n"
        "       ASMIF F2\n"
        "       DATA 3\n"
        "       ASMEND\n"
        "LAST   DATA $\n";
    program_result r = run_program(source);
    ASSERT_EQ(r.lines.size(), 13u);
    EXPECT_EQ(r.lines[0].code, "0460 0008'");
    EXPECT_EQ(r.lines[1].flags, "CU");
    EXPECT_EQ(r.lines[4].flags, "CU");
    EXPECT_EQ(r.lines[5].code, "0002");
    EXPECT_EQ(r.lines[9].flags, "");  // known in pass 1: skipped
    EXPECT_EQ(r.lines[10].code, "");
    EXPECT_EQ(r.symbols["LAST"].value, 8);
    EXPECT_EQ(r.error_count, 2);
}

}  // namespace
}  // namespace kestrel
