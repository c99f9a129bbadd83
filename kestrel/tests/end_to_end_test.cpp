// End-to-end tests of the kestrel program: each test runs the real binary in a fresh temporary
// directory and checks its console output, exit status and the files it leaves. Every object
// file a successful run leaves is read back by the independent object checker.
#include <string>
#include <vector>

#include "kestrel_run_fixture.h"

namespace {

using namespace kestrel::end_to_end;

TEST_F(EndToEnd, NoArgumentsShowsUsage) {
    result r = run("");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, banner + usage + "KESTREL normal completion\n");
    EXPECT_TRUE(files().empty());
}

TEST_F(EndToEnd, OptionsAloneShowUsage) {
    result r = run("-x -l8");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, banner + usage + "KESTREL normal completion\n");
}

TEST_F(EndToEnd, AssemblesAndCreatesFiles) {
    write("PROG.ASM", "* a comment\nSTART\n");
    result r = run("PROG");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, banner + "== PROG     ==\nPass 1\nPass 2\nKESTREL normal completion\n");
    const std::vector<std::string> expected = {"PROG.ASM", "PROG.LST", "PROG.OBJ"};
    EXPECT_EQ(files(), expected);
}

TEST_F(EndToEnd, ArgumentOrderGivesTheSameRun) {
    write("PROG.ASM", "ABCDEFG\n");
    result after = run("PROG -x -l8");
    std::string object_after = read("PROG.OBJ");
    result before = run("-x -l8 PROG");
    EXPECT_EQ(after.console, before.console);
    EXPECT_EQ(object_after, read("PROG.OBJ"));
    EXPECT_EQ(after.console.find("Assembly errors"), std::string::npos);
}

// The text object file ends with a 0xFF byte; the binary one (B) does not.
TEST_F(EndToEnd, BinaryObjectWhereverBStands) {
    write("PROG.ASM", "START\n");
    for (const char* args : {"PROG -b", "-b PROG", "PROG -bk", "-k PROG -B"}) {
        result r = run(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(read("PROG.OBJ").find('\xFF'), std::string::npos) << args;
    }
    run("PROG -k");
    EXPECT_EQ(read("PROG.OBJ").back(), '\xFF');
}

struct error_count_case {
    const char* args;
    bool error;
};

TEST_F(EndToEnd, LabelLengthRange) {
    write("PROG.ASM", "ABCDEFG\nABCDEF\n");
    const error_count_case cases[] = {
        {"PROG", true},    {"PROG -L5", true},  {"PROG -L33", true},
        {"PROG -L", true}, {"PROG -L7", false}, {"PROG /L32X", false},
    };
    for (const error_count_case& c : cases) {
        result r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.args;
        bool error =
            r.console.find("1 Assembly errors\nKESTREL normal completion\n") != std::string::npos;
        EXPECT_EQ(error, c.error) << c.args << r.console;
    }
}

// With T = 20 the 16 registers leave room for four more symbols, so five labels overflow.
TEST_F(EndToEnd, TableSizeRange) {
    write("PROG.ASM", "A1\nA2\nA3\nA4\nA5\n");
    const error_count_case cases[] = {
        {"PROG -T20", true},
        {"PROG -T19", false},
        {"PROG -T10001", false},
        {"PROG -T", false},
    };
    for (const error_count_case& c : cases) {
        result r = run(c.args);
        bool overflow = r.console.find("ERROR: Symbol table overflow\n\nKESTREL aborted\n") !=
                        std::string::npos;
        EXPECT_EQ(overflow, c.error) << c.args;
        EXPECT_EQ(r.status, c.error ? 1 : 0) << c.args;
    }
}

struct fatal_case {
    const char* args;
    const char* env;
    const char* message;
};

TEST_F(EndToEnd, FatalErrors) {
    write("PROG.ASM", "START\n");
    write("OTHER.ASM", "START\n");
    const fatal_case cases[] = {
        {"PROG -Q", nullptr, "Unknown option specified"},
        {"-q PROG", nullptr, "Unknown option specified"},
        {"PROG", "X-", "Unknown option specified"},
        {"PROG", "/X", "Unknown option specified"},
        {"PROG OTHER", nullptr, "More than one filename specified"},
        {"MISSING", nullptr, "Cannot open MISSING.ASM for r"},
        {"-x missing", nullptr, "Cannot open missing.ASM for r"},
    };
    for (const fatal_case& c : cases) {
        result r = run(c.args, c.env);
        EXPECT_EQ(r.status, 1) << c.args;
        std::string tail = std::string("ERROR: ") + c.message + "\n\nKESTREL aborted\n";
        ASSERT_GE(r.console.size(), tail.size()) << c.args;
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail) << c.args;
        EXPECT_EQ(r.console.substr(0, banner.size()), banner);
    }
}

TEST_F(EndToEnd, MissingSourceCreatesNoFiles) {
    result r = run("MISSING");
    EXPECT_EQ(r.console, banner + "ERROR: Cannot open MISSING.ASM for r\n\nKESTREL aborted\n");
    EXPECT_TRUE(files().empty());
}

TEST_F(EndToEnd, OverlongFileArgumentIsRefused) {
    std::string name(169, 'a');
    result r = run(name);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.console.find("ERROR: Filename too long (at most 168 characters)\n"),
              std::string::npos);
    EXPECT_TRUE(files().empty());
}

TEST_F(EndToEnd, EnvironmentOptionsYieldToTheCommandLine) {
    write("PROG.ASM", "ABCDEFG\n");
    EXPECT_EQ(run("PROG", "L8").console.find("Assembly errors"), std::string::npos);
    EXPECT_NE(run("PROG -L6", "L8").console.find("1 Assembly errors"), std::string::npos);
}

TEST_F(EndToEnd, SourceErrorsKeepStatusZero) {
    write("PROG.ASM", "GOOD\n TOOLONGLABEL\nX MOVE R1,R2\n@\n");  // MOVE: no such operation
    result r = run("PROG");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.console.find("\n3 Assembly errors\nKESTREL normal completion\n"),
              std::string::npos);
}

// The data words of a text object file, in file order (fields B and C).
std::vector<uint16_t> object_words(const std::string& contents) {
    std::vector<uint16_t> words;
    for (const auto& f : kestrel::testing::check_text_object(contents, true).fields) {
        if (f.tag == 'B' || f.tag == 'C') words.push_back(f.word);
    }
    return words;
}

struct far_jump_case {
    const char* source;
    const char* args;
    const char* passes;  // the pass lines of the console
    const char* line;    // the listed jump line, up to its source text
    std::vector<uint16_t> words;
};

// With -J a jump out of range becomes a branch; a forward one is found only in pass 2, whose
// output is discarded for a third pass. Jumps in range, and backward jumps already known as
// far in pass 1, need no extra pass. Without -J the jump keeps its opcode and gets flag R.
TEST_F(EndToEnd, FarJumpsRepeatTheOutputPassOnlyWhenAJumpBecameFar) {
    const char* forward = "       JMP  AHEAD\n       BSS  300\nAHEAD  RT\n       END\n";
    const char* near = "       JMP  NEAR\n       BSS  200\nNEAR   RT\n       END\n";
    const char* backward = "BACK   RT\n       BSS  300\n       JMP  BACK\n       END\n";
    const far_jump_case cases[] = {
        {forward,
         "PROG -J",
         "Pass 1\nPass 2\nPass 3\n",
         "+     1 0000 0460 0130'",
         {0x0460, 0x0130, 0x045B}},
        {forward,
         "PROG",
         "Pass 1\nPass 2\n1 Assembly errors\n",
         "R     1 0000 1000 ",
         {0x1000, 0x045B}},
        {near, "PROG -J", "Pass 1\nPass 2\n", "      1 0000 1064 ", {0x1064, 0x045B}},
        {backward,
         "PROG -J",
         "Pass 1\nPass 2\n",
         "+     3 012E 0460 0000'",
         {0x045B, 0x0460, 0x0000}},
        {backward,
         "PROG",
         "Pass 1\nPass 2\n1 Assembly errors\n",
         "R     3 012E 1000 ",
         {0x045B, 0x1000}},
    };
    for (const far_jump_case& c : cases) {
        write("PROG.ASM", c.source);
        result r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.console, banner + "== PROG     ==\n" + c.passes + "KESTREL normal completion\n")
            << c.source << c.args;
        EXPECT_NE(read("PROG.LST").find(std::string("\n") + c.line), std::string::npos)
            << c.source << c.args;
        EXPECT_EQ(object_words(read("PROG.OBJ")), c.words) << c.source << c.args;
    }
}

struct listed_case {
    const char* source;
    const char* line;  // the listed second source line, whole
};

// A word that a load address at an odd location begins with a zero high byte is a complete
// word of the line that places its low byte ("%04X"), whatever the line places: a byte, a
// relocatable word after the alignment, an instruction. Only a byte begun on the previous line
// is listed as carried ("  %02X").
TEST_F(EndToEnd, WordsAfterAnOddLoadAddressAreListedWhole) {
    const listed_case cases[] = {
        {"       BSS  1\n       BYTE 5\n", "      2 0001 0005             BYTE 5"},
        {"LAB    BSS  1\n       DATA LAB\n", "      2 0001 0000 0000'       DATA LAB"},
        {"       BSS  1\n       MOV  R1,R2\n", "      2 0001 0000 C081        MOV  R1,R2"},
        {"       AORG >0101\n       BYTE 1,2\n", "      2 0101 0001 02          BYTE 1,2"},
        {"       BYTE 1\n       BYTE 2,3\n", "      2 0001   02 03          BYTE 2,3"},
    };
    for (const listed_case& c : cases) {
        write("PROG.ASM", c.source);
        ASSERT_EQ(run("PROG").status, 0);
        EXPECT_NE(read("PROG.LST").find(std::string("\n") + c.line + "\n"), std::string::npos)
            << c.source << read("PROG.LST");
    }
}

// A COPY file that copies itself stops at the twentieth level with flag F on the line that
// would open the twenty-first, and the run ends normally.
TEST_F(EndToEnd, CopyFileThatCopiesItselfStopsAtTwentyLevels) {
    write("PROG.ASM", "       COPY SELF.ASM\n       END\n");
    write("SELF.ASM", "       COPY SELF.ASM\n       RT\n");
    result r = run("PROG");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.console.find("\n1 Assembly errors\nKESTREL normal completion\n"), std::string::npos)
        << r.console;
    const std::string listing = read("PROG.LST");
    EXPECT_NE(listing.find("\nF     1t"), std::string::npos);
    EXPECT_EQ(listing.find("\nF     1u"), std::string::npos);
    EXPECT_EQ(object_words(read("PROG.OBJ")), std::vector<uint16_t>(20, 0x045B));
}

TEST_F(EndToEnd, HostileSourcesDoNotCrash) {
    std::string garbage;
    for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
    const std::string sources[] = {
        garbage,
        std::string("A\0B\0\0\n\0\0\0", 9),
        "CRLF\r\nLINES\r\n",
        std::string(5000, 'x'),
        std::string(3000, '\t') + "\n",
        "NO_NEWLINE_AT_END",
        "'''''\n$$$$\n>>>>\n",
    };
    for (const std::string& source : sources) {
        write("BAD.ASM", source);
        result r = run("BAD");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.console.find("KESTREL normal completion\n"), std::string::npos);
    }
}

}  // namespace
