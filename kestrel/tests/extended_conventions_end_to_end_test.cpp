// End-to-end tests of option E with the real binaries: file arguments with an extension, the
// placement of DORG, BES and XORG sections in the object file (loaded by the loader of the
// tests, beside the same program written in the dialect), and the example program in the
// conventions of the family's current assemblers, checked and linked by kestrel-obj.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "kestrel/tests/kestrel_run_fixture.h"
#include "kestrel/tests/object_loading.h"

namespace {

using namespace kestrel::end_to_end;

class ExtendedEndToEnd : public EndToEnd {
  protected:
    // kestrel-obj in the test's folder; its exit status.
    int run_objtool(const std::string& args) {
        const std::string command =
            "cd '" + dir.string() + "' && '" KESTREL_OBJ_BINARY "' " + args + " > objtool.out 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::map<uint16_t, uint16_t> loaded_memory(const std::string& object_name) {
        const kestrel::testing::object_check object =
            kestrel::testing::check_text_object(read(object_name), true);
        EXPECT_TRUE(object.ok) << object.problem;
        return load(object.fields).memory;
    }
};

TEST_F(ExtendedEndToEnd, FileArgumentWithAnExtension) {
    write("prog.a99", "       DATA 1\n");
    write("game.asm", "       DATA 2\n");
    result r = run("prog.a99 -E");
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_NE(r.console.find("== PROG     =="), std::string::npos) << r.console;
    r = run("-E game.asm");
    EXPECT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {"game.LST", "game.OBJ", "game.asm",
                                               "prog.LST", "prog.OBJ", "prog.a99"};
    EXPECT_EQ(files(), expected);
    r = run("prog.a99", "E");  // E from the environment, read before the file argument
    EXPECT_EQ(r.status, 0) << r.console;
    // Without E the dialect's rule holds: the argument is the name without extension.
    r = run("prog.a99");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.console.find("ERROR: Cannot open prog.a99.ASM for r"), std::string::npos);
    // A missing file is named as given.
    r = run("missing.a99 -E");
    EXPECT_NE(r.console.find("ERROR: Cannot open missing.a99 for r"), std::string::npos);
}

// The same program twice: with DORG, BES and XORG (E), and written by hand with AORG, EQU and
// BSS. Loaded at >A000, both give the same memory.
TEST_F(ExtendedEndToEnd, DorgBesAndXorgPlaceWhatTheDialectPlaces) {
    write("EXT.ASM",
          "       DATA 1\n"
          "       XORG >8300\n"
          "FAST   MOV  R1,R2\n"
          "       JMP  FAST\n"
          "       DATA FAST,$\n"
          "       RORG\n"
          "AFTER  DATA AFTER\n"
          "BUF    BES  4\n"
          "       DATA BUF\n"
          "       DORG >1000\n"
          "DUMMY  DATA 5\n"
          "D2     DATA 6\n"
          "       RORG\n"
          "       DATA D2,DUMMY\n"
          "       AORG >200\n"
          "       XORG >300\n"
          "ABS    DATA ABS\n"
          "       END\n");
    write("DIA.ASM",
          "       DATA 1\n"
          "FAST   EQU  >8300\n"
          "       MOV  R1,R2\n"
          "       JMP  $-2\n"
          "       DATA FAST,>8306\n"
          "AFTER  DATA AFTER\n"
          "       BSS  4\n"
          "BUF    EQU  $\n"
          "       DATA BUF\n"
          "       DATA >1002,>1000\n"
          "       AORG >200\n"
          "       DATA >300\n"
          "       END\n");
    ASSERT_EQ(run("EXT -E").status, 0);
    ASSERT_EQ(run("DIA").status, 0);
    EXPECT_NE(read("EXT.LST").find("No Errors"), std::string::npos) << read("EXT.LST");
    const std::map<uint16_t, uint16_t> extended = loaded_memory("EXT.OBJ");
    EXPECT_EQ(extended, loaded_memory("DIA.OBJ"));
    EXPECT_EQ(extended.at(0xA002), 0xC081) << "the XORG words follow the DATA";
    EXPECT_EQ(extended.at(0xA006), 0x8300) << "FAST is the XORG address";
    EXPECT_EQ(extended.count(0x1000), 0u) << "DORG places nothing";
}

// Far jumps (J) and the cross-reference (X) work on generated lines and local labels.
TEST_F(ExtendedEndToEnd, FarJumpsInGeneratedLines) {
    write("far.a99",
          "       .defm GO\n       JMP  #1\n       .endm\n"
          "       .GO  THERE\n"
          "!      JNE  -!\n"
          "       BSS  400\n"
          "THERE  .GO  -!\n");
    result r = run("far.a99 -E -J -X");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_NE(r.console.find("Pass 3"), std::string::npos) << "the far jumps repeat the pass";
    const std::string listing = read("far.LST");
    EXPECT_NE(listing.find("+     4 0000 0460 0196'+       JMP  THERE"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("+     7 0196 0460 0004'+       JMP  -!"), std::string::npos) << listing;
    const std::map<uint16_t, uint16_t> memory = loaded_memory("far.OBJ");
    EXPECT_EQ(memory.at(0xA002), 0xA196);  // THERE, relocated
    EXPECT_EQ(memory.at(0xA198), 0xA004);  // the local label
}

std::string example_file(const std::string& name) {
    std::ifstream in(std::string(KESTREL_EXAMPLES) + "/conventions/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The example program assembles without errors with E; its object passes kestrel-obj's check
// and links into an image.
TEST_F(ExtendedEndToEnd, ExampleProgramAssemblesChecksAndLinks) {
    for (const char* name : {"cartridge.a99", "defs.asm", "font.dat"}) {
        const std::string text = example_file(name);
        ASSERT_FALSE(text.empty()) << name;
        write(name, text);
    }
    result r = run("cartridge.a99 -E -X");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console.find("Assembly errors"), std::string::npos) << read("cartridge.LST");
    const std::string listing = read("cartridge.LST");
    EXPECT_NE(listing.find("No Errors"), std::string::npos);
    EXPECT_NE(listing.find("+        MOVB R0, @VDP_WRITE_ADDRESS"), std::string::npos)
        << "generated lines are marked";
    EXPECT_EQ(run_objtool("check cartridge.OBJ"), 0) << read("objtool.out");
    EXPECT_EQ(run_objtool("link --format bin --map cartridge.map -o cartridge.bin cartridge.OBJ"),
              0)
        << read("objtool.out");
    EXPECT_FALSE(read("cartridge.bin").empty());
}

}  // namespace
