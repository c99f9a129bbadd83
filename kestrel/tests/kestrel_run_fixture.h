// Test support for the end-to-end tests: a fresh temporary directory per test, in which the
// real kestrel binary runs with a fixed clock; its console, error stream, exit status and files
// are read back, and every object file a successful run leaves is checked.
#pragma once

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

#include "kestrel/output/tests/object_checker.h"

namespace kestrel::end_to_end {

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
    std::string console;  // standard output
    std::string errors;   // standard error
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
    // when given, the KESTREL variable and further variables ("NAME=value ..."); the rest of
    // the environment is inherited without KESTREL and KESTREL_DIAGNOSTICS. The clock is fixed,
    // so that two runs compare equal even across a second boundary.
    result run(const std::string& args, const char* kestrel_env = nullptr,
               const std::string& more_env = "") {
        std::string command = "cd '" + dir.string() +
                              "' && env -u KESTREL -u KESTREL_DIAGNOSTICS "
                              "SOURCE_DATE_EPOCH=1700000000 " +
                              more_env;
        if (kestrel_env) command += " KESTREL='" + std::string(kestrel_env) + "'";
        // A run that would block (reading a FIFO, say) ends after a minute with status 124.
        command += " timeout 60 '" KESTREL_BINARY "' " + args + " > console.out 2> errors.out";
        int raw = std::system(command.c_str());
        result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.console = read("console.out");
        r.errors = read("errors.out");
        fs::remove(dir / "console.out");
        fs::remove(dir / "errors.out");
        if (r.status == 0) check_objects(args);
        return r;
    }

    // Reads every object file in the directory with the checker: record lengths, checksums,
    // sequence numbers and the closing line, in the text or the compressed form.
    void check_objects(const std::string& args) {
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().extension() != ".OBJ" || !e.is_regular_file()) continue;
            const std::string contents = read(e.path().filename());
            ASSERT_FALSE(contents.empty()) << args;
            kestrel::testing::object_check check =
                contents[0] == '\x01' ? kestrel::testing::check_compressed_object(contents)
                                      : kestrel::testing::check_text_object(contents, true);
            EXPECT_TRUE(check.ok) << args << ": " << e.path().filename() << ": " << check.problem;
        }
    }

    fs::path dir;
};

}  // namespace kestrel::end_to_end
