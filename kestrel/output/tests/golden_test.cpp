// Whole-file tests: each folder under golden/ holds a small program (its .ASM
// files), the command line in `command`, and the listing and object files the
// assembler must write for it, compared byte for byte with a fixed date and
// time. Only the free-memory figure of the statistics, which depends on the
// host's heap, is left out of the comparison. Every text object file written is
// also read by the independent object checker.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kestrel/output/tests/object_checker.h"

namespace kestrel::testing {
namespace {

namespace fs = std::filesystem;

const char fixed_epoch[] = "794412429";  // 05-MAR-95 14:07:09 UTC

// directory_iterator promises no order, so the names are sorted to keep the test order the same on
// every host.
std::vector<std::string> golden_cases() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(GOLDEN_DIR)) {
        if (entry.is_directory()) names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Without a line end, find gives npos and the whole text is returned.
std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The statistics lines "Free   Memory : n Bytes" with the figure blanked out.
std::string without_free_memory(std::string listing) {
    // Each search resumes one character after the last label, so the loop advances although the
    // replacement may shorten the text. When the digits reach the end of the text, `end` is npos;
    // the count is then far too large, and replace cuts it to what is left.
    const std::string label = "Free   Memory : ";
    for (size_t at = listing.find(label); at != std::string::npos;
         at = listing.find(label, at + 1)) {
        const size_t digits = at + label.size();
        const size_t end = listing.find_first_not_of("0123456789", digits);
        listing.replace(digits, end - digits, "#");
    }
    return listing;
}

bool is_expected_output(const fs::path& path) {
    const std::string extension = path.extension();
    return extension == ".LST" || extension == ".OBJ";
}

// Runs one case in a directory of its own, named after the process id and the case, so test
// processes running side by side do not share files. Only the .ASM sources are copied there: the
// expected .LST and .OBJ files stay behind and cannot be taken for output of the run.
class Golden : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        source = fs::path(GOLDEN_DIR) / GetParam();
        work = fs::temp_directory_path() /
               ("kestrel_golden_" + std::to_string(getpid()) + "_" + GetParam());
        fs::remove_all(work);
        fs::create_directories(work);
        for (const auto& entry : fs::directory_iterator(source)) {
            if (entry.path().extension() == ".ASM") fs::copy(entry.path(), work);
        }
    }
    void TearDown() override {
        // With an error_code remove_all reports failure there instead of throwing, so a directory
        // that cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(work, ignored);
    }

    // Runs the first line of `command` as the assembler's arguments, through the shell and inside
    // the work directory. KESTREL is taken out of the environment so the host's own setting cannot
    // reach the run, and SOURCE_DATE_EPOCH fixes the clock. Both output streams go to console.out.
    // Gives the exit status, or -1 when the command did not exit normally.
    int run_assembler() {
        const std::string arguments = first_line(read_file((source / "command").string()));
        const std::string command = "cd '" + work.string() +
                                    "' && env -u KESTREL SOURCE_DATE_EPOCH=" + fixed_epoch +
                                    " '" KESTREL_BINARY "' " + arguments + " > console.out 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path source;
    fs::path work;
};

TEST_P(Golden, ListingAndObjectMatchByteForByte) {
    ASSERT_EQ(run_assembler(), 0) << read_file((work / "console.out").string());
    int compared = 0;
    // The expected files drive the comparison: a file that the run writes without a counterpart in
    // the case folder is not looked at here.
    for (const auto& entry : fs::directory_iterator(source)) {
        if (!is_expected_output(entry.path())) continue;
        const std::string name = entry.path().filename();
        std::string expected = read_file(entry.path().string());
        std::string actual = read_file((work / name).string());
        if (entry.path().extension() == ".LST") {
            expected = without_free_memory(expected);
            actual = without_free_memory(actual);
        }
        EXPECT_EQ(actual, expected) << name;
        ++compared;
    }
    // Without this, a folder that has no expected files would pass without a single comparison.
    EXPECT_GT(compared, 0) << "no expected files in " << source;
}

TEST_P(Golden, ObjectFilePassesTheChecker) {
    ASSERT_EQ(run_assembler(), 0);
    for (const auto& entry : fs::directory_iterator(work)) {
        if (entry.path().extension() != ".OBJ") continue;
        const std::string contents = read_file(entry.path().string());
        ASSERT_FALSE(contents.empty());
        // The first byte selects the checker, so the file must not be empty at this point.
        const bool compressed = contents[0] == '\x01';
        object_check check =
            compressed ? check_compressed_object(contents) : check_text_object(contents, true);
        EXPECT_TRUE(check.ok) << entry.path() << ": " << check.problem;
    }
}

// The shipped example assembles without errors into a well-formed object file,
// in both object forms.
TEST(ShippedExample, MonitorAssemblesCleanly) {
    const fs::path work =
        fs::temp_directory_path() / ("kestrel_example_" + std::to_string(getpid()));
    // A failed ASSERT below returns before the directory is removed at the end, so a later run
    // that gets the same process id may find old files here.
    fs::remove_all(work);
    fs::create_directories(work);
    for (const auto& entry : fs::directory_iterator(EXAMPLES_DIR)) {
        if (entry.path().extension() == ".ASM") fs::copy(entry.path(), work);
    }
    for (const char* options : {"-X", "-B"}) {
        const std::string command = "cd '" + work.string() +
                                    "' && env -u KESTREL '" KESTREL_BINARY "' MONITOR " + options +
                                    " > console.out 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << options;
        const std::string console = read_file((work / "console.out").string());
        EXPECT_NE(console.find("KESTREL normal completion"), std::string::npos) << console;
        EXPECT_EQ(console.find("Assembly errors"), std::string::npos) << console;
        const std::string listing = read_file((work / "MONITOR.LST").string());
        EXPECT_NE(listing.find("\nNo Errors\n"), std::string::npos) << options;
        const std::string object = read_file((work / "MONITOR.OBJ").string());
        // The second character of the option tells which form was asked for: -B is read as
        // compressed, -X as text.
        object_check check =
            options[1] == 'B' ? check_compressed_object(object) : check_text_object(object, true);
        EXPECT_TRUE(check.ok) << options << ": " << check.problem;
        // The checker's verdict alone does not show how much it read; the record count rules out a
        // nearly empty object file.
        EXPECT_GT(check.records, 10) << options;
    }
    fs::remove_all(work);
}

// The folder name is used as the test name, and GoogleTest accepts only letters, digits and
// underscores there, so a new folder must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Programs, Golden, ::testing::ValuesIn(golden_cases()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kestrel::testing
