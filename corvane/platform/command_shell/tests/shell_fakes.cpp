/*
 * Answers the interpreter's requests for keys and lines from queues that a test fills beforehand,
 * and runs each directory test inside a fresh temporary directory. A request on an empty queue
 * fails the test, unless a default key is set, but still returns an answer so that the caller can
 * go on.
 */
#include "corvane/platform/command_shell/tests/shell_fakes.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "corvane/platform/command_shell/dos_path.h"

namespace corvane::command_shell {

int FakeConsole::ReadKey() {
    keyReads.push_back(screen.size());
    if (keys.empty()) {
        if (defaultKey == 0) {
            ADD_FAILURE() << "the shell read a key that the test did not give";
            return 27;
        }
        return defaultKey;
    }
    int key = keys.front();
    keys.pop_front();
    return key;
}

bool FakeConsole::TakeStopKey() {
    ++polls;
    // Takes the first Ctrl-C (3) or Esc (27) and keeps the other keys in order: {'x', 3, 'y'}
    // leaves {'x', 'y'}.
    for (auto it = typedAhead.begin(); it != typedAhead.end(); ++it) {
        if (*it != 3 && *it != 27) continue;
        typedAhead.erase(it);
        return true;
    }
    return false;
}

std::string FakeConsole::ReadLine() {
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
    oldCwd_ = CurrentDirectory();
    std::string pattern = (std::filesystem::temp_directory_path() / "cmdshell-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Resolves links, so dir_ is the real path even where the temporary directory is itself a
    // link.
    dir_ = std::filesystem::canonical(pattern).string();
    ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void TempDirTest::TearDown() {
    EXPECT_EQ(chdir(oldCwd_.c_str()), 0);
    std::filesystem::remove_all(dir_);
}

void TempDirTest::MakeFile(const std::string& name, const std::string& content) {
    std::ofstream(dir_ + "/" + name) << content;
}

void TempDirTest::MakeDir(const std::string& name) {
    std::filesystem::create_directories(dir_ + "/" + name);
}

}  // namespace corvane::command_shell
