#include "kestrel/core/line_tidy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kestrel/core/assembler_run.h"

namespace kestrel {
namespace {

// The quick test for an operand field that needs no tidying must agree with the rewrite: for
// every field it calls plain, the rewrite leaves the line as it is, and the other way round.
// Fields with quoted texts take the quick test's second path.
TEST(PlainOperands, AgreesWithTheRewrite) {
    struct field_case {
        const char* operands;  // what follows "       MOV  "
        bool plain;            // worked out by hand from the blank and comment rules
    };
    const field_case cases[] = {
        {"R1,R2", true},
        {"R1,R2           copy it", true},
        {"R1,R2 copy it", true},
        {"*R1+,R2 next", true},  // "+" after a term: an autoincrement, the blank ends
        {"R1, R2", false},
        {"R1 ,R2", false},
        {"R1,R2;copy", false},
        {"R1,R2 ;copy", true},    // the blank ends the operands, the rest is the comment
        {"R1,R2  ; copy", true},  // two blanks end the operands; the rest is the comment
        {"'A B'", true},
        {"'A B' rest", true},
        {"'A;B'", true},
        {"'A;B' ;c", true},
        {"'A',1 , 2", false},
        {"'A', 2", false},
        {"\"X Y\",1  c", true},
        {"'IT''S A' c", true},
        {"'open to the end ;", true},
        {"@>8346(R3)   save", true},
        {"A + 1", false},
        {"A&1 and", true},  // "#" and "&" take the quick test's second path too
        {"A& 1", false},
        {"#1,R2 x", true},
        {"", true},
        {";only", false},
    };
    for (const field_case& c : cases) {
        line_state line;
        // A longer line first, so that bytes after the NUL are those of another line.
        line.set_text("       MOV  *R1+,@>8346(R3) ;;;;'''' \"\"\"\" a long line of text ;;;;");
        line.set_text(std::string("       MOV  ") + c.operands);
        const std::string before = line.text;
        EXPECT_EQ(plain_operands(line.text, 11), c.plain) << c.operands;
        tidy_line(line);
        EXPECT_EQ(std::string(line.text) == before, c.plain) << c.operands << " -> " << line.text;
    }
}

}  // namespace
}  // namespace kestrel
