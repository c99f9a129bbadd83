// Option E: each construct of the other assemblers' conventions beside the same program written
// by hand in the dialect; both assembled (the first with E, the second without), they must
// place the same bytes at the same addresses with the same relocation, without error flags.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "kestrel/core/tests/program_harness.h"

namespace kestrel {
namespace {

// What a program places: bytes by address, and the addresses of its relocatable words.
struct memory_image {
    // Keyed by address, so the order in which lines placed their bytes does not matter, and a byte
    // placed twice keeps the later value.
    std::map<uint32_t, uint8_t> bytes;
    // Holds the even address of each such word, which is where its high byte lies.
    std::set<uint32_t> relocatable_words;
    std::string flags;  // "line: letters" of every line with error flags

    bool operator==(const memory_image&) const = default;
};

// The listing notation of assembled_line back into bytes: a carried word's low byte, complete
// words ("'" marks a relocatable one), an open half word "XX..".
memory_image image_of(const program_result& result) {
    memory_image image;
    for (const assembled_line& line : result.lines) {
        if (!line.flags.empty()) image.flags += line.source + ": " + line.flags + "\n";
        // Starts at the line's location and moves on with each field, so the fields must be read
        // from left to right.
        uint32_t at = line.location;
        std::size_t i = 0;
        const std::string& code = line.code;
        while (i < code.size()) {
            if (code[i] == ' ') {
                ++i;
                continue;
            }
            // For the last field find returns npos; the length is then larger than what remains
            // and substr cuts it at the end of the string.
            const std::string field = code.substr(i, code.find(' ', i) - i);
            // Moved on before the field is decoded, because the branches below leave by continue
            // and would otherwise read the same field forever.
            i += field.size();
            // Must come before the word is parsed: stoul stops at the points, so "41.." would be
            // taken for the word 0x0041 instead of the single byte 0x41. The size test comes first
            // so that substr(2, 2) cannot start beyond a short field.
            if (field.size() >= 4 && field.substr(2, 2) == "..") {
                image.bytes[at++] =
                    static_cast<uint8_t>(std::stoul(field.substr(0, 2), nullptr, 16));
                continue;
            }
            // Four digits at most are taken, which drops a trailing relocation mark: "0102'" is
            // parsed as 0x0102.
            const auto word = static_cast<uint16_t>(std::stoul(field.substr(0, 4), nullptr, 16));
            // Two digits fill one byte at the current address. With "42" at 0x0101, that byte is
            // set and the next field starts at 0x0102.
            if (field.size() == 2) {  // the low byte of a word begun on the line before
                image.bytes[at++] = static_cast<uint8_t>(word);
                continue;
            }
            // Words lie at even addresses, so the low bit of the address is cleared: a word met at
            // 0x0103 belongs to 0x0102. The high byte goes first, so 0x1234 puts 0x12 at the even
            // address and 0x34 after it.
            if (field.back() == '\'') image.relocatable_words.insert(at & ~1u);
            image.bytes[at & ~1u] = static_cast<uint8_t>(word >> 8);
            image.bytes[(at & ~1u) + 1] = static_cast<uint8_t>(word);
            at = (at & ~1u) + 2;
        }
    }
    return image;
}

// Turns an image into one line of text, so that a failed comparison prints the addresses that
// differ. A relocatable word 0x0102 at 0x0100 reads "0100:01' 0101:02".
std::string describe(const memory_image& image) {
    std::string text;
    // Large enough even for an eight-digit address: 8 digits, colon, 2 digits, mark, blank and the
    // final null make 14.
    char field[16];
    for (const auto& [address, byte] : image.bytes) {
        std::snprintf(field, sizeof field, "%04X:%02X%s ", address, byte,
                      image.relocatable_words.count(address) ? "'" : "");
        text += field;
    }
    return text + "\n" + image.flags;
}

// One construct with its two spellings. The extra files go to the extended run alone; the dialect
// text has to spell out what they contribute.
struct equivalence_case {
    const char* construct;
    const char* extended;  // written in the other assemblers' conventions, assembled with E
    const char* dialect;   // the same program in kestrel's own dialect, assembled without E
    std::map<std::string, std::string> files = {};  // COPY files beside the main file
};

// Assembles both texts and compares their images. Since the dialect text must have no error flags
// and the flags are part of the compared text, a flag on any line of the extended program fails
// the case too.
void expect_equivalent(const equivalence_case& c) {
    // Copied because the main file is added to the set, while the case itself is const.
    std::map<std::string, std::string> files = c.files;
    files["PROG.ASM"] = c.extended;
    const program_result extended = run_program_files(files, "PROG", {"-E"});
    const program_result dialect = run_program(c.dialect);
    const memory_image got = image_of(extended);
    const memory_image want = image_of(dialect);
    // Without this check and the next, a mistake in the expected program could hide a failure: two
    // programs with the same errors, or two that place nothing, would compare equal.
    EXPECT_TRUE(want.flags.empty()) << c.construct << ": the dialect text has errors\n"
                                    << want.flags;
    EXPECT_FALSE(want.bytes.empty()) << c.construct << ": the case places nothing";
    EXPECT_EQ(describe(got), describe(want)) << c.construct;
}

TEST(ExtendedConventions, CommentsAndBlanks) {
    // One blank beside an operator or after a comma keeps the operand field going, but "1  + 2"
    // ends after the 1 because of the second blank. A single blank followed by a plain word starts
    // a comment, and semicolons, commas and blanks inside quotes remain text.
    const equivalence_case cases[] = {
        {"; after an instruction", "       LI   R0,2  ; load\n", "       LI   R0,2\n"},
        {"; without a blank", "       MOV  R1,R2;copy\n", "       MOV  R1,R2\n"},
        {"; right after the operation", "HERE   NOP;wait\n       RT;done\n       DATA HERE\n",
         "HERE   NOP\n       RT\n       DATA HERE\n"},
        {"; right after a label", "HERE;here\n       DATA HERE\n", "HERE\n       DATA HERE\n"},
        {"; after a label", "HERE   ; here\n       DATA HERE\n", "HERE\n       DATA HERE\n"},
        {"; after END", "       DATA 1\n       END  ; done\n", "       DATA 1\n       END\n"},
        {"; after END START", "START  DATA 1\n       END START ; go\n",
         "START  DATA 1\n       END START\n"},
        {"; on a line of its own", "   ; a note\n       DATA 1\n", "* a note\n       DATA 1\n"},
        {"; inside a string stays", "       TEXT 'A;B'\n", "       TEXT 'A;B'\n"},
        {"blank after a comma", "       LI   R0, 2\n", "       LI   R0,2\n"},
        {"blank after *", "       b    * r11\n", "       B    *R11\n"},
        {"blank after @", "       MOV  @ 2(R1), R2\n", "       MOV  @2(R1),R2\n"},
        {"blanks beside +", "A      DATA A + 1\n", "A      DATA A+1\n"},
        {"blank before a comma", "       MOV  R1 ,R2\n", "       MOV  R1,R2\n"},
        {"blank in a string stays", "       TEXT 'A, B'\n", "       TEXT 'A, B'\n"},
        {"a word after a blank is a comment", "       MOV  R1,R2 copy it\n", "       MOV  R1,R2\n"},
        {"two blanks end the operands", "       DATA 1  + 2\n", "       DATA 1\n"},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

TEST(ExtendedConventions, Names) {
    // The dialect side uses short names instead of the long ones. That is enough because the
    // images hold addresses and bytes, not names.
    const equivalence_case cases[] = {
        {"32 characters",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 DATA ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\n",
         "A      DATA A\n"},
        {"underscores and a colon", "my_label: DATA my_label\n", "MYLAB  DATA MYLAB\n"},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

TEST(ExtendedConventions, ColonLabels) {
    // The leading BYTE leaves the location odd, so a label fixed at its own line would be one too
    // low. With the program starting at 0, WORDS must be 2, the address of the aligned DATA word,
    // and in the two-label case A and B must both be 2.
    const equivalence_case cases[] = {
        {"a colon label alone labels the next statement",
         "       BYTE 1\nWORDS:\n       DATA WORDS\n", "       BYTE 1\nWORDS  DATA WORDS\n"},
        {"across comment lines", "       BYTE 1\nW:\n* a note\n\n       DATA W\n",
         "       BYTE 1\nW      DATA W\n"},
        {"beside the next line's own label", "       BYTE 1\nA:\nB      DATA A,B\n",
         "       BYTE 1\nA      EQU  $+1\nB      DATA A,B\n"},
        {"at the end of the source", "       DATA E\nE:\n", "       DATA E\nE\n"},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

TEST(ExtendedConventions, LocalLabels) {
    // "!" looks forward and "-!" backward, and further marks count further labels, so "!!" skips
    // one. The line's own label belongs to the backward side: "! JMP -!" jumps to itself. A named
    // reference counts only labels of that name. Labels in a macro body are new in each expansion,
    // so the second WAIT loops to its own DEC.
    const equivalence_case cases[] = {
        {"backward", "!      DEC  R1\n       JNE  -!\n", "L1     DEC  R1\n       JNE  L1\n"},
        {"forward", "       JMP  !\n       NOP\n!      RT\n",
         "       JMP  L1\n       NOP\nL1     RT\n"},
        {"second nearest", "       JMP  !!\n!      NOP\n!      RT\n",
         "       JMP  L2\nL1     NOP\nL2     RT\n"},
        {"second nearest backward", "!      NOP\n!      NOP\n       JMP  -!!\n",
         "L1     NOP\nL2     NOP\n       JMP  L1\n"},
        {"named ones skip the others",
         "!loop  NOP\n!      NOP\n       JMP  -!loop\n       JMP  !loop\n!loop  RT\n",
         "L1     NOP\nL2     NOP\n       JMP  L1\n       JMP  L3\nL3     RT\n"},
        {"the line's own label is before it", "!      JMP  -!\n", "L1     JMP  L1\n"},
        {"in expressions", "!      DATA !+2,!-!,(-!)\n!      DATA -!\n",
         "L0     DATA L1+2,L1-L1,L0\nL1     DATA L1\n"},
        {"in a macro, one per invocation",
         "       .defm WAIT\n       LI   R1,#1\n!      DEC  R1\n       JNE  -!\n       .endm\n"
         "       .WAIT 5\n       .WAIT 6\n",
         "       LI   R1,5\nL1     DEC  R1\n       JNE  L1\n"
         "       LI   R1,6\nL2     DEC  R1\n       JNE  L2\n"},
        {"at an odd address, moved with the code", "       BYTE 1\n!      DATA -!\n",
         "       BYTE 1\nL1     DATA L1\n"},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

TEST(ExtendedConventions, Expressions) {
    // Parentheses override the left-to-right order: 2*(3+4) is 14. "%" means remainder after a
    // term and decimal where a term is due. The remainder takes the sign of the dividend, so -7%2
    // is -1; >8000>>15 is 1 because zeros are shifted in; and 1<<16 is 0. As a prefix "~" binds to
    // its term alone: 1+~1 is 1 + 0xFFFE = 0xFFFF.
    const equivalence_case cases[] = {
        {"parentheses", "       DATA 2*(3+4),(1+2)*(3+4),((7))\n", "       DATA 14,21,7\n"},
        {"left to right otherwise", "       DATA 2+3*4,10-2-3\n", "       DATA 20,5\n"},
        {"& | ^", "       DATA >FF&>0F,1|2,5^1\n", "       DATA >FF.*>0F,1.+2,5.^1\n"},
        {"~ as a prefix", "       DATA ~0,1+~1,~(1|2)\n", "       DATA >FFFF,>FFFF,>FFFC\n"},
        {"shifts", "       DATA 1<<4,>8000>>15,1<<16\n", "       DATA 16,1,0\n"},
        {"remainder", "       DATA 17%5,-7%2\n", "       DATA 2,-1\n"},
        {"% before a number is still decimal", "       DATA %10\n", "       DATA 10\n"},
        {"binary numbers", "       DATA :0101,:1111111111111111\n", "       DATA 5,>FFFF\n"},
        {"a minus before a term", "       DATA 3*-2,-(1+1)\n", "       DATA -6,-2\n"},
        {"relocation through parentheses", "L      DATA (L+2),(L-L)+1\n", "L      DATA L+2,1\n"},
        {"operators with blanks", "       LI   R1, (4 + 4) << 1\n", "       LI   R1,16\n"},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

TEST(ExtendedConventions, Directives) {
    const std::map<std::string, std::string> bytes = {{"data.bin", "ABC"}};
    // Parentheses are needed here: with braces this would be a string of two characters, not
    // forty. The expected TEXT lines add up to the same length, 16 + 16 + 8.
    std::string big(40, 'x');
    // A BES label stands after its block, so the dialect side puts B on the following DATA: 2
    // bytes of DATA and 4 reserved make it 6 from the start. STRI counts characters after doubled
    // quotes are reduced, so 'IT''S' has length 4.
    const equivalence_case cases[] = {
        {"STRI", "       STRI 'HELLO'\n", "       BYTE 5\n       TEXT 'HELLO'\n"},
        {"STRI with a doubled quote", "       STRI 'IT''S'\n",
         "       BYTE 4\n       TEXT 'IT''S'\n"},
        {"BES", "       DATA 1\nB      BES  4\n       DATA B\n",
         "       DATA 1\n       BSS  4\nB      DATA B\n"},
        {"BCOPY", "       BCOPY \"data.bin\"\n", "       BYTE >41,>42,>43\n", bytes},
        {"BCOPY with a label", "B      BCOPY 'data.bin'\n       DATA B\n",
         "B      BYTE >41,>42,>43\n       DATA B\n", bytes},
        {"BCOPY of more than a line holds",
         "       BCOPY \"big.bin\"\n",
         "       TEXT 'xxxxxxxxxxxxxxxx'\n       TEXT 'xxxxxxxxxxxxxxxx'\n       TEXT 'xxxxxxxx'\n",
         {{"big.bin", big}}},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

TEST(ExtendedConventions, CopyNames) {
    const std::map<std::string, std::string> inc = {{"inc.asm", "       DATA 7\n"}};
    const std::map<std::string, std::string> upper = {{"INC", "       DATA 7\n"}};
    const std::map<std::string, std::string> sub = {{"sub/part.asm", "       DATA 7\n"}};
    // more.asm exists in sub alone, so the COPY inside sub/part.asm can succeed only if the
    // including file's folder is searched.
    const std::map<std::string, std::string> nested = {
        {"sub/part.asm", "       COPY \"more.asm\"\n"}, {"sub/more.asm", "       DATA 7\n"}};
    // The name as written need not match: another case is tried, a backslash separates folders,
    // and a prefix such as DSK1. is dropped. The last can combine with the change of case, as when
    // DSK1.INC.ASM finds inc.asm.
    const equivalence_case cases[] = {
        {"double quotes", "       COPY \"inc.asm\"\n", "       DATA 7\n", inc},
        {"single quotes", "       COPY 'inc.asm'\n", "       DATA 7\n", inc},
        {"no quotes", "       COPY inc.asm\n", "       DATA 7\n", inc},
        {"upper case tried", "       COPY \"inc\"\n", "       DATA 7\n", upper},
        {"lower case tried", "       COPY \"INC.ASM\"\n", "       DATA 7\n", inc},
        {"device prefix", "       COPY \"DSK1.INC\"\n", "       DATA 7\n", upper},
        {"device prefix, lower case file", "       COPY \"DSK1.INC.ASM\"\n", "       DATA 7\n",
         inc},
        {"backslash", "       COPY \"sub\\part.asm\"\n", "       DATA 7\n", sub},
        {"the including file's folder first", "       COPY \"sub/part.asm\"\n", "       DATA 7\n",
         nested},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

TEST(ExtendedConventions, Macros) {
    // Parameters are replaced as text, so "1#2" without a second argument becomes plain 1. Blanks
    // around an argument are removed, and a comma inside quotes does not split it. A label on the
    // invocation takes the address of the first generated statement.
    const equivalence_case cases[] = {
        {"parameters",
         "       .defm ADDTO\n       A    #1,#2\n       .endm\n       .ADDTO R1,@CELL\nCELL   DATA "
         "0\n",
         "       A    R1,@CELL\nCELL   DATA 0\n"},
        {"two invocations, blanks around arguments",
         "       .defm TWICE\n       DATA #1\n       DATA #1\n       .endm\n"
         "       .TWICE 1\n       .TWICE  2 , 3\n",
         "       DATA 1\n       DATA 1\n       DATA 2\n       DATA 2\n"},
        {"a missing argument is empty",
         "       .defm PAIR\n       DATA 1#2\n       .endm\n       .PAIR 5\n", "       DATA 1\n"},
        {"nested invocations",
         "       .defm INNER\n       DATA #1\n       .endm\n"
         "       .defm OUTER\n       .INNER #1\n       .INNER #2\n       .endm\n"
         "       .OUTER 4,5\n",
         "       DATA 4\n       DATA 5\n"},
        {"a label on the invocation",
         "       .defm ONE\n       DATA 1\n       .endm\nL      .ONE\n       DATA L\n",
         "L      DATA 1\n       DATA L\n"},
        {"names in either case", "       .DEFM Clr\n       CLR  #1\n       .ENDM\n       .clr R3\n",
         "       CLR  R3\n"},
        {"a string argument with a comma",
         "       .defm MSG\n       TEXT #1\n       .endm\n       .MSG 'A,B'\n",
         "       TEXT 'A,B'\n"},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

TEST(ExtendedConventions, DotConditionals) {
    // .ifdef asks whether the name is defined so far, so LATER does not count. The .ifgt pair
    // needs a signed comparison: unsigned, -1 would be 0xFFFF and both outcomes would be reversed.
    // Inside a skipped part, nested conditionals must still be counted, or the inner .else would
    // be taken for the outer one. A .defm skipped there leaves the earlier M in force.
    const equivalence_case cases[] = {
        {".ifdef of a defined name",
         "FOO    EQU  1\n       .ifdef FOO\n       DATA 1\n       .else\n       DATA 2\n       "
         ".endif\n",
         "FOO    EQU  1\n       DATA 1\n"},
        {".ifdef of an unknown name",
         "       .ifdef FOO\n       DATA 1\n       .else\n       DATA 2\n       .endif\n",
         "       DATA 2\n"},
        {".ifdef of a name defined further on",
         "       .ifdef LATER\n       DATA 1\n       .endif\nLATER  DATA 3\n", "LATER  DATA 3\n"},
        {".ifndef", "       .ifndef FOO\n       DATA 1\n       .endif\n", "       DATA 1\n"},
        {".ifeq",
         "       .ifeq 2,2\n       DATA 1\n       .endif\n       .ifeq 1\n       DATA 2\n       "
         ".endif\n",
         "       DATA 1\n"},
        {".ifne", "       .ifne 2,3\n       DATA 1\n       .endif\n", "       DATA 1\n"},
        {".ifgt, signed",
         "       .ifgt 1,-1\n       DATA 1\n       .endif\n       .ifgt -1,1\n       DATA 2\n      "
         " .endif\n",
         "       DATA 1\n"},
        {".ifge", "       .ifge 3,3\n       DATA 1\n       .endif\n", "       DATA 1\n"},
        {"nested, the inner one skipped",
         "       .ifdef NONE\n       .ifndef NONE\n       DATA 1\n       .else\n       DATA 2\n"
         "       .endif\n       .else\n       DATA 3\n       .endif\n",
         "       DATA 3\n"},
        {"beside ASMIF",
         "       ASMIF 1\n       .ifeq 0,1\n       DATA 1\n       .else\n       DATA 2\n"
         "       .endif\n       ASMEND\n",
         "       DATA 2\n"},
        {"a macro defined in a skipped part is not defined",
         "       .defm M\n       DATA 1\n       .endm\n       .ifdef NONE\n       .defm M\n"
         "       DATA 2\n       .endm\n       .endif\n       .M\n",
         "       DATA 1\n"},
    };
    for (const equivalence_case& c : cases) expect_equivalent(c);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// The flags of the line of a program that holds `text` (the line as read), or "?" if none.
std::string flags_of(const program_result& r, const std::string& text) {
    // Returns the first line with this text, so a test that repeats a source line sees only the
    // flags of its first occurrence.
    for (const assembled_line& line : r.lines)
        if (line.source == text) return line.flags;
    // Differs from the empty string of a line without flags, so a mistyped source line fails the
    // test instead of passing for an error-free one.
    return "?";
}

TEST(ExtendedConventionsBadInput, MacroThatInvokesItselfEndsTheRun) {
    // The body invokes LOOP again before reaching its end, so the expansion would not finish by
    // itself. The depth limit stops the whole run, which is why the console text is checked here
    // and not the flags of a line.
    const program_result r = run_program(
        "       .defm LOOP\n       DATA 1\n       .LOOP\n       .endm\n       .LOOP\n", {"-E"});
    EXPECT_NE(r.console.find("ERROR: Macro LOOP invoked more than 16 levels deep"),
              std::string::npos)
        << r.console;
    EXPECT_NE(r.console.find("KESTREL aborted"), std::string::npos);
}

TEST(ExtendedConventionsBadInput, UnclosedDefinitionIsFlagged) {
    const program_result r =
        run_program("       DATA 1\n       .defm OPEN\n       DATA 2\n       END\n", {"-E"});
    // The flag belongs to the line that opened the definition. The rest of the source, END
    // included, is taken as its body, and an error count of 1 shows that this adds no second
    // error.
    EXPECT_EQ(flags_of(r, "       .defm OPEN"), "C");
    EXPECT_EQ(r.error_count, 1);
    for (const assembled_line& line : r.lines)  // the body is never assembled
        if (line.source != "       DATA 1") {
            EXPECT_TRUE(line.code.empty()) << line.source;
        }
}

TEST(ExtendedConventionsBadInput, UnclosedDotConditionalIsANestingError) {
    const program_result r = run_program("       .ifdef R1\n       DATA 1\n", {"-E"});
    // Just the total is checked, without saying which line carries the flag.
    EXPECT_EQ(r.error_count, 1);
}

TEST(ExtendedConventionsBadInput, ParametersBeyondNine) {
    const program_result r = run_program(
        "       .defm M\n       DATA #10\n       DATA #0\n       DATA #9\n       .endm\n"
        "       .M 1,2,3,4,5,6,7,8,9,10\n",
        {"-E"});
    // #10 must not be read as #1 followed by a 0. Generated lines are listed with a leading "+",
    // so the texts looked up here are the body lines of the definition.
    EXPECT_EQ(flags_of(r, "       DATA #10"), "S");
    EXPECT_EQ(flags_of(r, "       DATA #0"), "S");
    EXPECT_EQ(flags_of(r, "       DATA #9"), "");
    EXPECT_EQ(flags_of(r, "       .M 1,2,3,4,5,6,7,8,9,10"), "S");  // a tenth argument
}

TEST(ExtendedConventionsBadInput, LocalLabelsThatAreNotThere) {
    // The one label stands above all three jumps: "!" finds nothing below it, "-!!" needs a second
    // label above, and "-!x" needs one with that name.
    const program_result r =
        run_program("!      NOP\n       JMP  !\n       JMP  -!!\n       JMP  -!x\n", {"-E"});
    // As for an undefined name: U, and T for a jump to an absolute 0 from relocatable code.
    EXPECT_EQ(flags_of(r, "       JMP  !"), "TU");  // none after the line, up to the end
    EXPECT_EQ(flags_of(r, "       JMP  -!!"), "TU");
    EXPECT_EQ(flags_of(r, "       JMP  -!x"), "TU");
    EXPECT_EQ(r.error_count, 3);
}

TEST(ExtendedConventionsBadInput, BcopyOfAMissingOrHugeFile) {
    // 0x10001 is 65537 bytes, one more than 16-bit addresses can reach. The DATA line after the
    // two failed copies must still come out without flags.
    const std::map<std::string, std::string> files = {
        {"PROG.ASM", "       BCOPY \"none.bin\"\n       BCOPY \"huge.bin\"\n       DATA 1\n"},
        {"huge.bin", std::string(0x10001, 'x')}};
    const program_result r = run_program_files(files, "PROG", {"-E"});
    EXPECT_EQ(flags_of(r, "       BCOPY \"none.bin\""), "F");
    EXPECT_EQ(flags_of(r, "       BCOPY \"huge.bin\""), "R");
    EXPECT_EQ(flags_of(r, "       DATA 1"), "");
}

TEST(ExtendedConventionsBadInput, UnclosedParenthesesAndDeepNesting) {
    const program_result r = run_program(
        "       DATA (1+2\n       DATA " + std::string(40, '(') + "1" + std::string(40, ')') + "\n",
        {"-E"});
    EXPECT_EQ(flags_of(r, "       DATA (1+2"), "S");
    // Taken by index because the source text is generated; at() throws if the line is not there.
    // Searching for the letter allows other flags beside it.
    EXPECT_NE(r.lines.at(1).flags.find('G'), std::string::npos);  // deeper than 32
}

TEST(ExtendedConventionsBadInput, StrayDotDirectives) {
    // None of these directives has an opening one before it. The stray .endm gets a different
    // letter from the two conditionals.
    const program_result r = run_program("       .endm\n       .else\n       .endif\n", {"-E"});
    EXPECT_EQ(flags_of(r, "       .endm"), "O");
    EXPECT_EQ(flags_of(r, "       .else"), "C");
    EXPECT_EQ(flags_of(r, "       .endif"), "C");
}

// Generated lines carry the invocation's line number and are listed with a "+" before them.
TEST(ExtendedConventions, GeneratedLinesNameTheInvocation) {
    const program_result r = run_program(
        "       .defm BAD\n       DATA #1\n       .endm\n       DATA 0\n       .BAD NOWHERE\n",
        {"-E"});
    // Three definition lines, DATA 0, the invocation and one generated line make six. The test
    // must stop here on any other count, since the indexes below rely on it.
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[4].source, "       .BAD NOWHERE");
    EXPECT_EQ(r.lines[5].source, "+       DATA NOWHERE");
    // The undefined name is flagged on the generated line, and the total of 1 shows that the
    // invocation is not counted as a second error.
    EXPECT_EQ(r.lines[5].flags, "U");
    EXPECT_EQ(r.error_count, 1);
}

}  // namespace
}  // namespace kestrel
