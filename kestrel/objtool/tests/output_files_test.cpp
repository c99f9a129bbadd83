// The outputs of link and disasm are written whole or not at all: a write that fails (a full
// disk), an output that is no regular file (a FIFO, a device through a link) and an output that
// is one of the inputs (by another path or a link) end with status 1 and leave no output and no
// temporary file; an existing output stays as it was. The real binary runs, under a time limit,
// so that a FIFO that blocked would fail the test instead of stopping it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "kestrel/objtool/tests/objtool_test_support.h"

namespace kestrel::objtool::testing {
namespace {

namespace fs = std::filesystem;

const std::string obj = "timeout 30 \"" KESTREL_OBJ_BINARY "\"";

// A module whose binary image is 32 K bytes, and one with a small image and 200 definitions
// (a map of about 5 K bytes), and one with a reference that no module defines.
void write_modules(const temp_folder& folder) {
    folder.write(
        "WIDE.OBJ",
        compose_text({{'0', 0, "WIDE"}, {'9', 0}, {'B', 1}, {'9', 0x7FFE}, {'B', 2}, {'9', 0x8000}},
                     "WIDE"));
    std::vector<field> fields = {{'0', 2, "MAPPY"}, {'A', 0}, {'B', 7}, {'A', 2}};
    for (int i = 0; i < 200; ++i)
        fields.push_back({'6', static_cast<uint16_t>(i), "D" + std::to_string(1000 + i)});
    folder.write("MAPPY.OBJ", compose_text(fields, "MAPPY"));
    folder.write(
        "USE.OBJ",
        compose_text({{'0', 2, "USE"}, {'A', 0}, {'B', 0}, {'A', 2}, {'3', 0, "NONE"}}, "USE"));
}

// Whether this test can mount a file system of its own (a user and mount namespace).
bool can_mount_tmpfs(const temp_folder& folder) {
    return run_in(folder,
                  "unshare --user --map-root-user --mount sh -c "
                  "'mount -t tmpfs -o size=64k tmpfs full'") == 0;
}

// Runs `command` with "full" a file system with no room left: a tmpfs filled to its last
// block where one can be mounted, else a plain folder with every file limited to 1024 bytes
// (ulimit -f, the signal of an oversized write ignored so that the write fails instead). What
// is left in "full" is listed in full.list.
int run_on_full_disk(const temp_folder& folder, bool tmpfs, const std::string& command) {
    const std::string body = command + "; s=$?; ls -A full >full.list; exit $s";
    if (tmpfs) {
        return run_in(folder,
                      "unshare --user --map-root-user --mount sh -c '"
                      "mount -t tmpfs -o size=64k tmpfs full || exit 99; "
                      "head -c 1048576 /dev/zero >full/fill 2>/dev/null; " +
                          body + "'");
    }
    return run_in(folder, "sh -c 'trap \"\" XFSZ; ulimit -f 2; " + body + "'");
}

// Files of the folder and of full.list whose names show a temporary file.
std::vector<std::string> leftovers(const temp_folder& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder.dir())) {
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            found.push_back(entry.path().string());
    }
    for (const std::string& name : lines_of(folder.read("full.list"))) {
        if (name != "fill") found.push_back("full/" + name);
    }
    return found;
}

TEST(OutputFiles, AFailedOrRefusedOutputLeavesNothing) {
    temp_folder folder;
    write_modules(folder);
    fs::create_directory(folder.dir() / "full");
    fs::create_directory(folder.dir() / "sub");
    ASSERT_EQ(mkfifo(folder.path("FIFO.bin").c_str(), 0600), 0);
    fs::create_symlink("/dev/full", folder.dir() / "DEV.bin");
    fs::create_hard_link(folder.dir() / "WIDE.OBJ", folder.dir() / "HARD.OBJ");
    fs::create_symlink("WIDE.OBJ", folder.dir() / "SOFT.OBJ");
    folder.write("PRE.bin", "\x10\xFF");
    folder.write("OLD.bin", "old");
    const bool tmpfs = can_mount_tmpfs(folder);
    const struct {
        bool full_disk;
        std::string args;
        std::string message;               // the first line on standard error
        std::vector<std::string> missing;  // files that must not be there afterwards
    } cases[] = {
        {true, "link -o full/IMG.bin WIDE.OBJ", "kestrel-obj: cannot write full/IMG.bin", {}},
        {true,
         "link -o IMG.bin --map full/MAP.txt MAPPY.OBJ",
         "kestrel-obj: cannot write full/MAP.txt",
         {"IMG.bin"}},
        {true, "disasm -o full/OUT.ASM MAPPY.OBJ", "kestrel-obj: cannot write full/OUT.ASM", {}},
        {false, "link -o FIFO.bin WIDE.OBJ", "kestrel-obj: FIFO.bin: not a regular file", {}},
        {false, "link -o DEV.bin WIDE.OBJ", "kestrel-obj: DEV.bin: not a regular file", {}},
        {false,
         "link -o IMG.bin --map FIFO.bin WIDE.OBJ",
         "kestrel-obj: FIFO.bin: not a regular file",
         {"IMG.bin"}},
        {false,
         "link -o WIDE.OBJ WIDE.OBJ",
         "kestrel-obj: WIDE.OBJ: the output is the input WIDE.OBJ",
         {}},
        {false,
         "link -o sub/../WIDE.OBJ WIDE.OBJ",
         "kestrel-obj: sub/../WIDE.OBJ: the output is the input WIDE.OBJ",
         {}},
        {false,
         "link -o HARD.OBJ WIDE.OBJ",
         "kestrel-obj: HARD.OBJ: the output is the input WIDE.OBJ",
         {}},
        {false,
         "link -o SOFT.OBJ WIDE.OBJ",
         "kestrel-obj: SOFT.OBJ: the output is the input WIDE.OBJ",
         {}},
        {false,
         "link -o IMG.bin --map MAPPY.OBJ WIDE.OBJ MAPPY.OBJ",
         "kestrel-obj: MAPPY.OBJ: the output is the input MAPPY.OBJ",
         {"IMG.bin"}},
        {false,
         "link -o SAME.txt --map SAME.txt WIDE.OBJ",
         "kestrel-obj: SAME.txt: named for two outputs",
         {"SAME.txt"}},
        {false,
         "disasm -o SOFT.OBJ WIDE.OBJ",
         "kestrel-obj: SOFT.OBJ: the output is the input WIDE.OBJ",
         {}},
        {false,
         "disasm --binary PRE.bin --origin 0 -o PRE.bin",
         "kestrel-obj: PRE.bin: the output is the input PRE.bin",
         {}},
        {false,
         "link -o OLD.bin USE.OBJ",
         "kestrel-obj: no module defines NONE, referenced in USE (USE.OBJ)",
         {}},
    };
    const std::string wide = folder.read("WIDE.OBJ"), mappy = folder.read("MAPPY.OBJ");
    for (const auto& c : cases) {
        fs::remove(folder.dir() / "console.out");
        fs::remove(folder.dir() / "full.list");
        const std::string command = obj + " " + c.args;
        const int status =
            c.full_disk ? run_on_full_disk(folder, tmpfs, command) : run_in(folder, command);
        const std::string console = folder.read("console.out");
        EXPECT_EQ(status, 1) << c.args << "\n" << console;
        EXPECT_EQ(console.substr(0, console.find('\n')), c.message) << c.args;
        for (const std::string& name : c.missing) EXPECT_FALSE(folder.exists(name)) << c.args;
        EXPECT_EQ(leftovers(folder), std::vector<std::string>{}) << c.args;
        EXPECT_TRUE(folder.read("WIDE.OBJ") == wide) << c.args;
        EXPECT_TRUE(folder.read("MAPPY.OBJ") == mappy) << c.args;
    }
    EXPECT_TRUE(fs::is_fifo(folder.dir() / "FIFO.bin"));
    EXPECT_TRUE(fs::is_symlink(folder.dir() / "DEV.bin"));
    EXPECT_EQ(folder.read("PRE.bin"), "\x10\xFF");
    EXPECT_EQ(folder.read("OLD.bin"), "old");
    std::printf("full disk: %s\n", tmpfs ? "a filled tmpfs" : "ulimit -f");
}

// A written output replaces the file that a symbolic link points to and keeps the link and the
// file's permissions.
TEST(OutputFiles, AnOutputThroughALinkReplacesTheFileItPointsTo) {
    temp_folder folder;
    write_modules(folder);
    folder.write("real.map", "old map");
    fs::permissions(folder.dir() / "real.map", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real.map", folder.dir() / "LINK.map");
    ASSERT_EQ(run_in(folder, obj + " link -o IMG.bin --map LINK.map MAPPY.OBJ"), 0)
        << folder.read("console.out");
    EXPECT_TRUE(fs::is_symlink(folder.dir() / "LINK.map"));
    EXPECT_EQ(folder.read("real.map").substr(0, 29), "MODULE    BASE   LENGTH  FILE");
    EXPECT_EQ(fs::status(folder.dir() / "real.map").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder.read("IMG.bin"), std::string("\0\7", 2));
}

}  // namespace
}  // namespace kestrel::objtool::testing
