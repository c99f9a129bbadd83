/*
 * Assembles 300 generated sources, one after the other, and checks that each run ends either in
 * normal completion or in one of a fixed set of fatal errors. A single generator with a fixed seed
 * supplies both the source text and the choice of options, so each round depends on all draws
 * before it. Adding or removing a draw therefore changes all later sources.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrel/core/driver.h"
#include "kestrel/core/tests/test_support.h"

namespace kestrel {
namespace {

using testing::recording_console;
using testing::recording_listing;
using testing::scratch_dir;

// A small deterministic generator, so that a failure can be repeated.
class generator {
  public:
    explicit generator(uint32_t seed) : state_(seed) {}
    // The state wraps modulo 2^32. The low eight bits are dropped because in such a generator they
    // repeat after short periods, which leaves values below 2^24.
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // n must not be zero.
    uint32_t below(uint32_t n) { return next() % n; }

  private:
    uint32_t state_;
};

// Lines built from fragments of the source language and from raw bytes.
std::string random_source(generator& g) {
    // Unclosed quotes, lone operators, a 26-letter name and a number too large for 16 bits are
    // here to reach error paths.
    static const char* const fragments[] = {
        "LAB",
        "LOOP:",
        " ",
        "\t",
        "MOV",
        "R1",
        ",",
        "*R2+",
        "@TAB(R3)",
        "'A'",
        "''",
        "'",
        ">FFFF",
        "#",
        "%0",
        "$",
        "+",
        "-",
        "*",
        "/",
        ".*",
        ".+",
        ".^",
        ".-",
        "./",
        ".",
        "(",
        ")",
        "XOP",
        "START",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "99999999",
        "_",
        ";",
        "\r",
        "~",
    };
    std::string source;
    int lines = 1 + static_cast<int>(g.below(40));
    for (int l = 0; l < lines; ++l) {
        // From 0 to 11 pieces, so empty lines occur too.
        int pieces = static_cast<int>(g.below(12));
        for (int p = 0; p < pieces; ++p) {
            if (g.below(10) == 0)
                source += static_cast<char>(g.below(256));
            else
                source += fragments[g.below(sizeof fragments / sizeof fragments[0])];
        }
        // About one line in twenty grows by up to 399 characters, to try very long lines.
        if (g.below(20) == 0) source += std::string(g.below(400), 'Z');
        source += '\n';
    }
    return source;
}

TEST(Robustness, RandomSourcesEndInAnOrderlyWay) {
    // A fatal error with any other text fails the test, so a new message that these sources can
    // reach must be added here.
    const std::set<std::string> known_fatal = {
        "Symbol table overflow",
        "Internal Error",
        "internal error do_op",
        "invalid symbol flags",
        "Internal error generating xref table",
        "Internal error, sort table overflow",
        "Internal error, sort table underflow",
        "Too many jumps to fix up",
        "Internal error in gen_far_jump",
    };
    scratch_dir dir;
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    generator g(12345);
    for (int i = 0; i < 300; ++i) {
        std::string source = random_source(g);
        dir.write("R.ASM", source);
        recording_console console;
        recording_listing listing;
        // The file is named without a folder, which works because the scratch folder is current.
        // T40 keeps the symbol table small so that it can overflow; XC turns on the cross
        // reference and case-sensitive names.
        std::vector<std::string> args = {"R", g.below(2) ? "-T40" : "-XC"};
        int status = run_assembler(args, run_environment{}, console,
                                   output_sinks{&listing, nullptr, nullptr});
        const std::string& out = console.output;
        if (status == 0) {
            EXPECT_TRUE(out.ends_with("KESTREL normal completion\n")) << source;
            continue;
        }
        ASSERT_EQ(status, 1) << source;
        std::size_t at = out.find("ERROR: ");
        ASSERT_NE(at, std::string::npos) << source;
        // The 7 is the length of "ERROR: ". With the marker at 10 and the newline at 38, the
        // message starts at 17 and has 21 characters, as "Symbol table overflow" does.
        std::string message = out.substr(at + 7, out.find('\n', at) - at - 7);
        EXPECT_TRUE(known_fatal.count(message)) << message << "\n" << source;
    }
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace kestrel
