// Sources put together at random from valid and broken statements, assembled
// with random option sets: the run ends normally or with a fatal error, never
// otherwise, and every object file of a normal run is well formed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kestrel/output/tests/object_checker.h"

namespace kestrel::testing {
namespace {

namespace fs = std::filesystem;

// Operation and operand are drawn independently, so a statement can pair an operation with
// operands it does not take, such as RT with nine numbers.
const std::vector<std::string> operations = {
    "MOV",  "MOVB", "A",    "LI",    "AI",      "JMP",    "JNE",  "JEQ",    "B",    "BL",
    "BLWP", "DATA", "BYTE", "TEXT",  "BSS",     "AORG",   "RORG", "EVEN",   "EQU",  "SET",
    "DEF",  "REF",  "DXOP", "IDT",   "TITL",    "PAGE",   "UNL",  "LIST",   "TUN",  "BUN",
    "DUN",  "SBO",  "TB",   "LDCR",  "SLA",     "CLR",    "RT",   "NOP",    "PUSH", "POP",
    "POPJ", "DSTK", "ISTK", "ASMIF", "ASMELSE", "ASMEND", "MASK", "OPTION", "XOP",  "END"};
const std::vector<std::string> operands = {
    "R1",    "R2,R3",  "*R1+",  "@L1",   "@L2(R3)", "$",
    "$+300", "L1",     "-5",    ">FFFF", "'AB'",    "1,2,3,4,5,6,7,8,9",
    "R16",   ",",      "(",     ".-1",   "L3*2",    "XREF",
    "SYMT",  "'A''B'", "-'AB'", "L1-L2", "@5(R0)",  "'TITLE'",
    "15",    "0",      "1000"};
// So few names over as many as 300 lines make repeated definitions of one label common; the empty
// entry leaves the label field blank.
const std::vector<std::string> labels = {"", "L1", "L2", "L3", "LONGLABEL", "X", "L1:"};
const std::vector<std::string> option_letters = {"-X", "-D", "-J", "-B", "-S", "-K", "-M", "-C"};

const std::string& pick(std::mt19937& random, const std::vector<std::string>& from) {
    return from[random() % from.size()];
}

// Builds 1 to 300 entries: on average one in twenty is a comment, one in twenty is raw bytes and
// the rest are statements.
std::string random_source(std::mt19937& random) {
    std::string source;
    const int lines = 1 + static_cast<int>(random() % 300);
    for (int i = 0; i < lines; ++i) {
        const unsigned kind = random() % 20;
        if (kind == 0) {
            source += "* " + std::string(random() % 90, 'c');
        } else if (kind == 1) {
            // The bytes run from 1 to 255, never NUL, and can include line ends, so one entry may
            // become several source lines.
            for (unsigned n = random() % 140; n > 0; --n)
                source += static_cast<char>(1 + random() % 255);
        } else {
            std::string label = pick(random, labels);
            // Pads to seven columns but does not cut: the nine characters of LONGLABEL run
            // straight into the operation, as in LONGLABELMOV.
            label.resize(std::max<size_t>(label.size(), 7), ' ');
            std::string operation = pick(random, operations);
            // Keeps one END pick in four, which leaves about one statement in 200 instead of one
            // in 50.
            if (operation == "END" && random() % 4 != 0) operation = "NOP";
            source += label + operation + " " + pick(random, operands) + " comment";
        }
        source += '\n';
    }
    return source;
}

TEST(RandomSources, RunsEndCleanlyAndObjectFilesAreWellFormed) {
    const fs::path work =
        fs::temp_directory_path() / ("kestrel_random_" + std::to_string(getpid()));
    fs::create_directories(work);
    // The fixed seed gives the same sources and options each time, so a failure can be found again
    // by its round number.
    std::mt19937 random(20251222);
    int normal_runs = 0;
    for (int round = 0; round < 60; ++round) {
        // The unnamed stream closes at the end of this statement, so the source is on disk before
        // the command starts.
        std::ofstream(work / "RND.ASM", std::ios::binary) << random_source(random);
        std::string options;
        for (const std::string& letter : option_letters) {
            if (random() % 4 == 0) options += " " + letter;
        }
        const std::string command = "cd '" + work.string() +
                                    "' && env -u KESTREL '" KESTREL_BINARY "' RND" + options +
                                    " > console.out 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round << options;
        // A shell reports a child killed by a signal as 128 plus the signal number, which passes
        // the check above and is caught here.
        ASSERT_LE(WEXITSTATUS(status), 1) << "round " << round << options;
        if (WEXITSTATUS(status) != 0) continue;
        ++normal_runs;
        const std::string object = read_file((work / "RND.OBJ").string());
        const bool compressed = options.find("-B") != std::string::npos;
        object_check check =
            compressed ? check_compressed_object(object) : check_text_object(object, true);
        EXPECT_TRUE(check.ok) << "round " << round << options << ": " << check.problem;
    }
    // Rounds with a fatal error skip the object check, so without this the test could pass having
    // checked no object file.
    EXPECT_GT(normal_runs, 30);
    fs::remove_all(work);
}

}  // namespace
}  // namespace kestrel::testing
