// Bad input never crashes or hangs kestrel-obj: damaged and random object files given to check,
// dump, link and disasm end with status 0 or 1 and a message; files that are no regular file are
// refused without being read; every input a fuzz run found stays here as a regression input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "kestrel/objtool/fuzz/object_fuzz_input.h"
#include "kestrel/objtool/tests/objtool_test_support.h"

namespace kestrel::objtool::testing {
namespace {

namespace fs = std::filesystem;

// Runs every verb on the file; each ends in 0 or 1, and 1 always comes with a message.
void run_every_verb(const temp_folder& folder, const std::string& name) {
    const std::string path = folder.path(name);
    const std::vector<std::vector<std::string>> runs = {
        {"check", path},
        {"dump", path},
        {"link", "-o", folder.path("out.hex"), "--format", "hex", "--map", folder.path("out.map"),
         path},
        {"link", "-o", folder.path("out.bin"), path, path},
        {"disasm", path},
    };
    for (const auto& args : runs) {
        const tool_result r = run_tool(args);
        ASSERT_TRUE(r.status == 0 || r.status == 1) << args[0];
        if (r.status == 1) {
            EXPECT_FALSE(r.out.empty() && r.err.empty()) << args[0];
        }
    }
}

std::vector<std::string> golden_objects() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(GOLDEN_DIR)) {
        if (entry.path().extension() == ".OBJ") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Robustness, DamagedAndRandomFilesEndInAMessage) {
    temp_folder folder;
    std::mt19937 random(9900);
    std::vector<std::string> seeds;
    for (const auto& path : golden_objects()) seeds.push_back(read_file(path));
    for (int round = 0; round < 300; ++round) {
        std::string bytes = seeds[round % seeds.size()];
        switch (round % 4) {
            case 0:  // a few bytes changed
                for (int n = 0; n < 3; ++n) bytes[random() % bytes.size()] = char(random());
                break;
            case 1:  // cut anywhere
                bytes.resize(random() % bytes.size());
                break;
            case 2:  // a stretch repeated
                bytes.insert(random() % bytes.size(), bytes.substr(random() % bytes.size(), 40));
                break;
            default:  // random bytes behind a program start
                bytes = std::string(round % 8 ? "\x01" : "0", 1);
                for (int n = random() % 400; n > 0; --n) bytes += char(random());
        }
        folder.write("BAD.OBJ", bytes);
        run_every_verb(folder, "BAD.OBJ");
        exercise_object_input(bytes);
    }
}

TEST(Robustness, FilesThatAreNoRegularFileAreRefusedWithoutReading) {
    temp_folder folder;
    ASSERT_EQ(mkfifo(folder.path("FIFO.OBJ").c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), folder.path("FIFO.OBJ")}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"check", path},
              {"dump", path},
              {"link", path},
              {"disasm", "--binary", path, "--origin", "0"}}) {
            const tool_result r = run_tool(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE((r.out + r.err).find(path + ": not a regular file"), std::string::npos)
                << r.out << r.err;
        }
    }
}

TEST(Robustness, AnImageLargerThanTheSpaceAboveItsOriginIsRefused) {
    temp_folder folder;
    folder.write("BIG.bin", std::string(0x1002, '\0'));
    const tool_result r =
        run_tool({"disasm", "--binary", folder.path("BIG.bin"), "--origin", ">F000"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "kestrel-obj: " + folder.path("BIG.bin") +
                  ": larger than 4096 bytes (the image must fit from the origin to >FFFF)\n");
}

// The golden object files are sound and go through every verb; every input a fuzz run found
// goes through the fuzz target's path and every verb.
TEST(Robustness, GoldenFilesAndFuzzFindingsGoThroughEveryVerb) {
    temp_folder folder;
    std::vector<std::string> inputs = golden_objects();
    const size_t golden = inputs.size();
    for (const auto& entry : fs::directory_iterator(REGRESSION_DIR)) {
        if (entry.path().filename() != "README") inputs.push_back(entry.path().string());
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string bytes = read_file(inputs[i]);
        exercise_object_input(bytes);
        folder.write("INPUT.OBJ", bytes);
        if (i < golden) {
            EXPECT_EQ(run_tool({"check", folder.path("INPUT.OBJ")}).status, 0) << inputs[i];
        }
        run_every_verb(folder, "INPUT.OBJ");
    }
}

}  // namespace
}  // namespace kestrel::objtool::testing
