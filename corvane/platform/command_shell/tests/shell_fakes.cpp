#include "shell_fakes.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "corvane/platform/command_shell/dos_path.h"

namespace corvane {

int FakeConsole::read_key() {
    key_reads.push_back(screen.size());
    if (keys.empty()) {
        if (default_key == 0) {
            ADD_FAILURE() << "the shell read a key that the test did not give";
            return 27;
        }
        return default_key;
    }
    int key = keys.front();
    keys.pop_front();
    return key;
}

bool FakeConsole::take_stop_key() {
    ++polls;
    for (auto it = typed_ahead.begin(); it != typed_ahead.end(); ++it) {
        if (*it != 3 && *it != 27) continue;
        typed_ahead.erase(it);
        return true;
    }
    return false;
}

std::string FakeConsole::read_line() {
    if (lines.empty()) {
        ADD_FAILURE() << "the shell read a line that the test did not give";
        return "exit";
    }
    std::string line = lines.front();
    lines.pop_front();
    screen += line + "\n";
    return line;
}

void TempDirTest::SetUp() {
    old_cwd_ = current_directory();
    std::string pattern = (std::filesystem::temp_directory_path() / "cmdshell-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = std::filesystem::canonical(pattern).string();
    ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void TempDirTest::TearDown() {
    EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
    std::filesystem::remove_all(dir_);
}

void TempDirTest::make_file(const std::string& name, const std::string& content) {
    std::ofstream(dir_ + "/" + name) << content;
}

void TempDirTest::make_dir(const std::string& name) {
    std::filesystem::create_directories(dir_ + "/" + name);
}

}  // namespace corvane
