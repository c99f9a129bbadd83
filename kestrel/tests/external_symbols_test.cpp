// What a loader can resolve: an external reference stands alone in the word it fills. A placed
// word that combines an external with other terms or an operator gets flag T (what is placed
// and which chain head moves stay); an external in a register, shift-count or CRU-bit field gets
// T in absolute and relocatable code; EQU and SET of an expression with an external (flag X)
// give an absolute value; a DEF of a name that no line defines gets flag U and no definition
// record. Each case gives the listed lines and the object file's fields, worked out by hand.
#include <cstdio>

#include "kestrel/tests/kestrel_run_fixture.h"

namespace kestrel::end_to_end {
namespace {

// The fields of a text object file as "TWWWWNAME ..." (names without their padding blanks).
std::string object_fields(const std::string& contents) {
    const auto check = kestrel::testing::check_text_object(contents, true);
    EXPECT_TRUE(check.ok) << check.problem;
    std::string text;
    for (const auto& f : check.fields) {
        char field[8];
        std::snprintf(field, sizeof field, "%c%04X", f.tag, f.word);
        text += (text.empty() ? "" : " ") + std::string(field) +
                f.name.substr(0, f.name.find_last_not_of(' ') + 1);
    }
    return text;
}

struct external_case {
    const char* what;
    const char* body;  // after "       IDT  'T'" (line 1)
    const char* args;
    std::vector<std::string> lines;  // listed lines, whole
    const char* fields;
    int errors;
};

TEST_F(EndToEnd, ExternalsAWordCannotResolveAreFlagged) {
    const external_case cases[] = {
        {"external plus a number",
         "       REF  EXT\n       DATA EXT+2\n",
         "T",
         {"T     3 0000 0002             DATA EXT+2"},
         "00002T A0000 B0002 A0002 30000EXT",
         1},
        {"two externals: the chain of the last one moves",
         "       REF  EXT,EX2\n       DATA EXT+EX2\n",
         "T",
         {"T     3 0000 0000             DATA EXT+EX2"},
         "00002T A0000 B0000 A0002 30000EX2 40000EXT",
         1},
        {"an immediate operand",
         "       REF  EXT\n       DATA EXT\n       LI   R1,EXT*2\n",
         "T",
         {"      3 0000 0000             DATA EXT", "T     4 0002 0201 0000        LI   R1,EXT*2"},
         "00006T A0000 B0000 B0201 B0000 A0006 30004EXT",
         1},
        {"a minus sign: the relocatable link is subtracted",
         "       REF  EXT\n       DATA EXT\n       DATA -EXT\n",
         "T",
         {"T     4 0002 0000'            DATA -EXT"},
         "00004T A0000 B0000 C0000 A0004 30002EXT",
         1},
        {"a plus sign alone changes nothing",
         "       REF  EXT\n       DATA +EXT\n",
         "T",
         {"      3 0000 0000             DATA +EXT"},
         "00002T A0000 B0000 A0002 30000EXT",
         0},
        {"option E: an external alone in parentheses",
         "       REF  EXT\n       DATA (EXT)\n",
         "T -E",
         {"      3 0000 0000             DATA (EXT)"},
         "00002T A0000 B0000 A0002 30000EXT",
         0},
        {"option E: parentheses around a sum",
         "       REF  EXT\n       DATA (EXT+2)\n",
         "T -E",
         {"T     3 0000 0002             DATA (EXT+2)"},
         "00002T A0000 B0002 A0002 30000EXT",
         1},
        {"a register field in relocatable code",
         "       REF  EXT\n       MOV  EXT,R1\n",
         "T",
         {"T     3 0000 C040             MOV  EXT,R1"},
         "00002T A0000 BC040 A0002 40000EXT",
         1},
        {"a register field in absolute code",
         "       REF  EXT\n       AORG >0100\n       MOV  EXT,R1\n",
         "T",
         {"T     4 0100 C040             MOV  EXT,R1"},
         "00000T 90100 BC040 90102 40000EXT",
         1},
        {"a shift count in absolute code",
         "       REF  EXT\n       AORG >0100\n       SLA  R1,EXT\n",
         "T",
         {"T     4 0100 0A01             SLA  R1,EXT"},
         "00000T 90100 B0A01 90102 40000EXT",
         1},
        {"a CRU bit in absolute code",
         "       REF  EXT\n       AORG >0100\n       SBO  EXT\n",
         "T",
         {"T     4 0100 1D00             SBO  EXT"},
         "00000T 90100 B1D00 90102 40000EXT",
         1},
        {"EQU of an external in relocatable code is absolute",
         "       REF  EXT\n       DATA EXT\nQ      EQU  EXT\n       DATA Q\n",
         "T",
         {"X     4      0000      Q      EQU  EXT", "      5 0002 0000             DATA Q"},
         "00004T A0000 B0000 B0000 A0004 30000EXT",
         1},
        {"SET of an external sum is absolute",
         "       REF  EXT\n       DATA EXT\n       AORG >0100\nS      SET  EXT+1\n"
         "       DATA S\n",
         "T",
         {"X     5      0001      S      SET  EXT+1", "      6 0100 0001             DATA S"},
         "00002T A0000 B0000 90100 B0001 90102 30000EXT",
         1},
        {"DEF of a name no line defines",
         "       DEF  NODEF,YES\nYES    DATA 1\n",
         "T",
         {"U     2                       DEF  NODEF,YES"},
         "00002T A0000 B0001 A0002 50000YES",
         1},
        {"with S the name is an undefined local symbol",
         "       DEF  NODEF,YES\nYES    DATA 1\n",
         "T -S",
         {"U     2                       DEF  NODEF,YES"},
         "00002T A0000 B0001 A0002 H0000NODEF 50000YES",
         1},
        {"DEF of a SET symbol defined below",
         "       DEF  CNT\nCNT    SET  5\n",
         "T",
         {"      2                       DEF  CNT"},
         "00000T A0000 60005CNT",
         0},
    };
    for (const external_case& c : cases) {
        write("T.ASM", std::string("       IDT  'T'\n") + c.body + "       END\n");
        const result r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.what;
        const std::string listing = read("T.LST");
        for (const std::string& line : c.lines)
            EXPECT_NE(listing.find("\n" + line + "\n"), std::string::npos) << c.what << "\n"
                                                                           << line;
        EXPECT_EQ(object_fields(read("T.OBJ")), c.fields) << c.what;
        const std::string count = std::to_string(c.errors) + " Assembly errors\n";
        EXPECT_EQ(r.console.find(count) != std::string::npos, c.errors > 0) << c.what << r.console;
    }
}

}  // namespace
}  // namespace kestrel::end_to_end
