// End-to-end tests of the kestrel program: each test runs the real binary in a fresh temporary
// directory and checks its console output, exit status and the files it leaves. Every object
// file a successful run leaves is read back by the independent object checker.
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "kestrel/tests/kestrel_run_fixture.h"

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

// A fatal error's "ERROR: ..." begins a listing line of its own, after the open line.
TEST_F(EndToEnd, AFatalErrorBeginsItsOwnListingLine) {
    write("PROG.ASM", "       REF  LAB\nLAB*   RT\n       END\n");  // both DEF and REF
    result r = run("PROG -M");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.console.find("ERROR: invalid symbol flags\n\nKESTREL aborted\n"),
              std::string::npos);
    const std::string listing = read("PROG.LST");
    EXPECT_NE(listing.find("      3                       END\nERROR: invalid symbol flags\n\xFF"),
              std::string::npos)
        << listing;
}

struct write_failure_case {
    const char* full;  // the output file that is a link to /dev/full
    const char* args;
    const char* source;
};

// A listing or object file that cannot be written ends the run with "Cannot write NAME" and
// status 1, whether the writes fail during a pass (a listing larger than its buffer), between
// the passes of far jumps, or only when the file is closed. A listing that can be written
// receives the error line.
TEST_F(EndToEnd, WriteFailuresEndTheRunWithStatusOne) {
    std::string long_source;
    for (int i = 0; i < 400; ++i)
        long_source += "       MOV  R1,R2             a line of the listing\n";
    const char* small = "       DATA 1\n       END\n";
    const char* far = "       JMP  AHEAD\n       BSS  300\nAHEAD  RT\n       END\n";
    const write_failure_case cases[] = {
        {"PROG.OBJ", "PROG", small},  {"PROG.OBJ", "PROG -B", small},
        {"PROG.OBJ", "PROG -J", far}, {"PROG.OBJ", "PROG", long_source.c_str()},
        {"PROG.LST", "PROG", small},  {"PROG.LST", "PROG", long_source.c_str()},
        {"PROG.LST", "PROG -J", far},
    };
    for (const write_failure_case& c : cases) {
        write("PROG.ASM", c.source);
        fs::remove(dir / "PROG.OBJ");
        fs::remove(dir / "PROG.LST");
        fs::create_symlink("/dev/full", dir / c.full);
        result r = run(c.args);
        const std::string error = std::string("ERROR: Cannot write ") + c.full + "\n";
        EXPECT_EQ(r.status, 1) << c.full << " " << c.args;
        EXPECT_NE(r.console.find(error + "\nKESTREL aborted\n"), std::string::npos)
            << c.full << " " << c.args << r.console;
        EXPECT_EQ(r.console.find("normal completion"), std::string::npos);
        if (std::string(c.full) == "PROG.OBJ") {
            EXPECT_NE(read("PROG.LST").find("\n" + error + "\xFF"), std::string::npos) << c.args;
        }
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

// The load-address fields of a text object file ("A0000 90100 ..."), in file order.
std::string object_load_addresses(const std::string& contents) {
    std::string loads;
    char field[8];
    for (const auto& f : kestrel::testing::check_text_object(contents, true).fields) {
        if (f.tag != 'A' && f.tag != '9') continue;
        std::snprintf(field, sizeof field, "%c%04X ", f.tag, f.word);
        loads += field;
    }
    return loads;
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

// Makes a FIFO and a socket file in the directory, for the tests of names that are no files.
void make_special_files(const fs::path& dir) {
    ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0600), 0);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (dir / "SOCKET").string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// A name that is no regular file (a device, a FIFO nobody writes to, a socket, a directory)
// is refused like a missing file, at once: flag F on the COPY line, "Cannot open" for the
// source. Reading one could wait for ever or never reach an end.
TEST_F(EndToEnd, NamesThatAreNoRegularFilesAreRefused) {
    make_special_files(dir);
    fs::create_directory(dir / "FOLDER");
    for (const char* name : {"/dev/zero", "PIPE", "SOCKET", "FOLDER"}) {
        write("PROG.ASM", std::string("       COPY ") + name + "\n       DATA 1\n");
        result r = run("PROG");
        EXPECT_EQ(r.status, 0) << name;
        EXPECT_NE(r.console.find("1 Assembly errors\nKESTREL normal completion\n"),
                  std::string::npos)
            << name << r.console;
        EXPECT_NE(read("PROG.LST").find("\nF     1"), std::string::npos) << name;
        EXPECT_NE(read("PROG.LST").find("      2 0000 0001"), std::string::npos) << name;
    }
    for (const char* target : {"/dev/zero", "PIPE", "SOCKET", "FOLDER"}) {
        fs::remove(dir / "SRC.ASM");
        fs::create_symlink(fs::path(target).is_absolute() ? target : (dir / target).string(),
                           dir / "SRC.ASM");
        result r = run("SRC");
        EXPECT_EQ(r.status, 1) << target;
        EXPECT_NE(r.console.find("ERROR: Cannot open SRC.ASM for r\n"), std::string::npos)
            << target << r.console;
    }
}

// What the listing shows of the main file's lines: their locations and the far jumps.
struct listed_main_lines {
    std::map<int, uint16_t> locations;  // line number -> location
    std::set<int> far_jumps;            // lines flagged "+"
};

listed_main_lines read_listed_lines(const std::string& listing) {
    listed_main_lines lines;
    std::istringstream rows(listing);
    for (std::string row; std::getline(rows, row);) {
        if (row.size() < 13 || row[7] != ' ' || row[12] != ' ') continue;
        const std::string number = row.substr(3, 4), location = row.substr(8, 4);
        if (number.find_first_not_of(' ') == std::string::npos ||
            number.find_first_not_of(" 0123456789") != std::string::npos ||
            location.find_first_not_of("0123456789ABCDEF") != std::string::npos)
            continue;
        const int line = std::stoi(number);
        lines.locations[line] = static_cast<uint16_t>(std::stoul(location, nullptr, 16));
        if (row.substr(0, 3).find('+') != std::string::npos) lines.far_jumps.insert(line);
    }
    return lines;
}

// The source as the final listing of a -J run assembled it, written out so that a run
// without -J needs no later value: each jump listed with "+" becomes "B @target", each BSS
// gets the size and each AORG the address the listing shows.
std::string written_out(const std::string& source, const std::string& listing) {
    const listed_main_lines listed = read_listed_lines(listing);
    std::istringstream lines(source);
    std::string out;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string label = line.substr(0, 7);
        const std::string operation = line.size() > 12 ? line.substr(7, 5) : "";
        char operand[16] = "";
        if (listed.far_jumps.count(number) != 0) {
            line = label + "B    @" + line.substr(12);
        } else if (operation == "BSS  ") {
            std::snprintf(operand, sizeof operand, "%d",
                          listed.locations.at(number + 1) - listed.locations.at(number));
            line = label + operation + operand;
        } else if (operation == "AORG ") {
            std::snprintf(operand, sizeof operand, ">%04X", listed.locations.at(number));
            line = label + operation + operand;
        }
        out += line + "\n";
    }
    return out;
}

// With -J the last output pass is a complete, consistent assembly also when a BSS size or an
// AORG address depends on labels that a far jump found in pass 2 moved: every word comes out
// as a run without -J gives it for the source with the far jumps, sizes and addresses written
// out. Before, the pass after the far jump used label values from the pass before it.
TEST_F(EndToEnd, FarJumpPassesSettleSizesAndAddressesThatDependOnMovedLabels) {
    const char* sources[] = {
        "       BSS  GAP2-GAP1\n"  // the far jump between GAP1 and GAP2 grows the gap
        "GAP1   JMP  FAR\n"
        "GAP2   BSS  300\n"
        "FAR    RT\n"
        "       B    @FAR\n"
        "       END\n",
        "       B    @ABS\n"
        "       AORG LAST-FIRST+>1000\n"
        "ABS    DATA FAR\n"
        "       RORG\n"
        "FIRST  JMP  FAR\n"
        "       BSS  300\n"
        "FAR    RT\n"
        "LAST   DATA ABS\n"
        "       END\n",
    };
    for (const char* source : sources) {
        write("PROG.ASM", source);
        ASSERT_EQ(run("PROG -J").status, 0) << source;
        const std::string listing = read("PROG.LST");
        const std::vector<uint16_t> far_words = object_words(read("PROG.OBJ"));
        const std::string loads = object_load_addresses(read("PROG.OBJ"));
        const std::string plain = written_out(source, listing);
        write("PROG.ASM", plain);
        ASSERT_EQ(run("PROG").status, 0) << plain;
        EXPECT_EQ(object_words(read("PROG.OBJ")), far_words) << source << plain << listing;
        EXPECT_EQ(object_load_addresses(read("PROG.OBJ")), loads) << source << plain;
    }
}

// The listing without the figure of its "Free   Memory" line, which depends on the heap.
std::string without_free_memory(std::string listing) {
    const std::string label = "Free   Memory : ";
    const size_t at = listing.find(label);
    if (at != std::string::npos) {
        const size_t digits = at + label.size();
        listing.erase(digits, listing.find_first_not_of("0123456789", digits) - digits);
    }
    return listing;
}

// With KESTREL_DIAGNOSTICS set (not empty, not "0"), every line of the last output pass that
// carries error flags is also reported on standard error, once, as "FILE:LINE: error: FLAGS:
// TEXT", with the file as named (the source's composed name, a COPY file as its COPY line
// writes it) and its line number in that file. Without it nothing appears there, and the
// listing is the same either way. The far jump makes the output pass run twice.
TEST_F(EndToEnd, DiagnosticsReportErrorLinesOnStandardError) {
    write("PROG.ASM",
          "       COPY ./INC.ASM\n"
          "       CLR  16\n"
          "       JMP  NOSUCH\n"
          "       JMP  AHEAD\n"
          "       BSS  300\n"
          "AHEAD  RT\n"
          "       END\n");
    write("INC.ASM", "* included\n       DATA UNDEF\n       TEXT 'AB\n");
    const std::string expected =
        "./INC.ASM:2: error: U: undefined symbol\n"
        "./INC.ASM:3: error: S: syntax\n"
        "PROG.ASM:2: error: R: range\n"
        "PROG.ASM:3: error: TU: relocation type; undefined symbol\n";
    result quiet = run("PROG -J");
    const std::string listing = without_free_memory(read("PROG.LST"));
    EXPECT_EQ(quiet.errors, "");
    EXPECT_NE(quiet.console.find("Pass 3\n4 Assembly errors\n"), std::string::npos)
        << quiet.console;
    for (const char* setting : {"", "0"}) {
        result r = run("PROG -J", nullptr, std::string("KESTREL_DIAGNOSTICS=") + setting);
        EXPECT_EQ(r.errors, "") << setting;
    }
    for (const char* setting : {"1", "yes"}) {
        result r = run("PROG -J", nullptr, std::string("KESTREL_DIAGNOSTICS=") + setting);
        EXPECT_EQ(r.errors, expected) << setting;
        EXPECT_EQ(r.console, quiet.console);
        EXPECT_EQ(without_free_memory(read("PROG.LST")), listing);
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

// A failed write is found when the streams are flushed at the end of the output pass at the
// latest: the run ends there, before a further pass of far jumps starts; the listing holds that
// pass's lines (unless the pass is one that far jumps discard) and the error line, no summary.
TEST_F(EndToEnd, WriteFailuresAreFoundWhenTheOutputPassEnds) {
    const char* small = "       DATA 1\n       END\n";
    const char* far = "       JMP  AHEAD\n       BSS  300\nAHEAD  RT\n       END\n";
    const struct {
        const char* full;
        const char* args;
        const char* source;
        const char* listed;  // a line the listing holds, or nullptr
    } cases[] = {
        {"PROG.OBJ", "PROG", small, "      1 0000 0001             DATA 1\n"},
        {"PROG.OBJ", "PROG -J", far, nullptr},
        {"PROG.LST", "PROG -J", far, nullptr},
    };
    for (const auto& c : cases) {
        write("PROG.ASM", c.source);
        fs::remove(dir / "PROG.OBJ");
        fs::remove(dir / "PROG.LST");
        fs::create_symlink("/dev/full", dir / c.full);
        const result r = run(c.args);
        const std::string error = std::string("ERROR: Cannot write ") + c.full + "\n";
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.console,
                  banner + "== PROG     ==\nPass 1\nPass 2\n" + error + "\nKESTREL aborted\n")
            << c.full << " " << c.args;
        if (!c.listed) continue;
        const std::string listing = read("PROG.LST");
        EXPECT_NE(listing.find(c.listed), std::string::npos) << listing;
        EXPECT_EQ(listing.substr(listing.size() - error.size() - 1), error + "\xFF");
        EXPECT_EQ(listing.find("No Errors"), std::string::npos);
    }
}

// Standard output that cannot be written (kestrel PROG >/dev/full) ends the run like a listing
// that cannot be written: status 1, and the messages that the console lost on standard error.
// The console is written out at the end of the run; the listing and object file are whole.
TEST_F(EndToEnd, AConsoleThatCannotBeWrittenEndsWithStatusOne) {
    write("PROG.ASM", "       DATA 1\n       END\n");
    const std::string command = "cd '" + dir.string() +
                                "' && env -u KESTREL -u KESTREL_DIAGNOSTICS "
                                "SOURCE_DATE_EPOCH=1700000000 timeout 60 '" KESTREL_BINARY
                                "' PROG >/dev/full 2>errors.out";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(read("errors.out"), "ERROR: Cannot write standard output\n\nKESTREL aborted\n");
    const std::string listing = read("PROG.LST");
    EXPECT_NE(listing.find("      1 0000 0001             DATA 1\n"), std::string::npos);
    EXPECT_NE(listing.find("\nNo Errors\n"), std::string::npos);
    EXPECT_EQ(object_words(read("PROG.OBJ")), std::vector<uint16_t>{1});
}

// A carriage return alone ends a source line as a line feed and CR LF do: a source written
// with any of the three gives the same listing lines and object words.
TEST_F(EndToEnd, EveryLineEndReadsTheSameSource) {
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        write("PROG.ASM", "       IDT  'CR'" + end + "       DATA 1,2" + end + "L1     JMP  L1" +
                              end + "       END" + end);
        const result r = run("PROG");
        EXPECT_EQ(r.status, 0);
        const std::string listing = read("PROG.LST");
        for (const char* line : {"      2 0000 0001 0002        DATA 1,2\n",
                                 "      3 0004 10FF      L1     JMP  L1\n", "\nNo Errors\n"}) {
            EXPECT_NE(listing.find(line), std::string::npos) << line;
        }
        EXPECT_EQ(object_words(read("PROG.OBJ")), (std::vector<uint16_t>{1, 2, 0x10FF}));
    }
}

}  // namespace
