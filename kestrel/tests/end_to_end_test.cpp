// End-to-end tests of the kestrel program: each test runs the real binary in a fresh temporary
// directory and checks its console output, exit status and the files it leaves.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string banner = "\nKESTREL v2.1\n";
const std::string usage =
    "\nUSAGE: KESTREL file [-options...]\n"
    " options:  B    compressed object output\n"
    "           C    case-sensitive symbols\n"
    "           D    debug mode\n"
    "           J    allow far jumps\n"
    "           K    use K tag for idt\n"
    "           Lnn  max label length nn, default=6\n"
    "           M    MDEX compatabitity mode\n"
    "           S    local symbols in object\n"
    "           Tnnn Symbols table size\n"
    "           X    symbol cross-reference\n"
    "Produces file.lst & file.obj from file.asm\n";

struct result {
    int status = -1;
    std::string console;
};

class EndToEnd : public ::testing::Test {
  protected:
    EndToEnd() {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("kestrel_e2e_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(dir);
    }
    ~EndToEnd() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs kestrel in the directory with the arguments (plain words, no quoting needed) and,
    // when given, the KESTREL variable; the rest of the environment is inherited without it.
    // The clock is fixed, so that two runs compare equal even across a second boundary.
    result run(const std::string& args, const char* kestrel_env = nullptr) {
        std::string command =
            "cd '" + dir.string() + "' && env -u KESTREL SOURCE_DATE_EPOCH=1700000000";
        if (kestrel_env) command += " KESTREL='" + std::string(kestrel_env) + "'";
        command += " '" KESTREL_BINARY "' " + args + " > console.out 2>&1";
        int raw = std::system(command.c_str());
        result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.console = read("console.out");
        fs::remove(dir / "console.out");
        return r;
    }

    fs::path dir;
};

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
