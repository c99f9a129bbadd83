// Every input a run of the assembler's fuzz target found (kept in fuzz/regressions by
// scripts/fuzz.sh) is replayed as the target runs it: the first byte picks the options, the
// rest is the source. Each must end in normal completion or a fatal error, never a crash. A
// plain source replayed the same way shows that the replay assembles what it is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "kestrel/core/driver.h"
#include "kestrel/core/fuzz/fuzz_arguments.h"
#include "kestrel/core/tests/test_support.h"

namespace kestrel {
namespace {

TEST(FuzzRegressions, EveryKeptInputEndsInNormalCompletionOrAFatalError) {
    testing::scratch_dir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    const auto replay = [&](const std::string& input) {
        dir.write("FUZZ.ASM", input.substr(1));
        testing::recording_console console;
        const int status = run_assembler(fuzz_arguments(static_cast<uint8_t>(input[0])),
                                         run_environment{}, console, output_sinks{});
        return std::make_pair(status, console.output);
    };
    const auto plain = replay(std::string(1, '\x10') + "       DATA 1\n       END\n");
    EXPECT_EQ(plain.first, 0);
    EXPECT_TRUE(plain.second.ends_with("KESTREL normal completion\n")) << plain.second;
    EXPECT_NE(plain.second.find("== FUZZ     =="), std::string::npos) << plain.second;
    for (const auto& entry : std::filesystem::directory_iterator(KESTREL_FUZZ_REGRESSIONS)) {
        if (entry.path().filename() == "README") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string input = bytes.str();
        if (input.empty()) continue;
        const int status = replay(input).first;
        EXPECT_TRUE(status == 0 || status == 1) << entry.path();
    }
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace kestrel
