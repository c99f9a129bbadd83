// The link verb over hand-made modules: two modules that reference each other, with chains that
// run through relocatable and absolute code, linked at two bases in both object forms; and each
// refusal with its message and status 1.
#include <gtest/gtest.h>

#include <map>

#include "kestrel/objtool/tests/objtool_test_support.h"

namespace kestrel::objtool::testing {
namespace {

// MAIN: relocatable length >0010, entry START. References to TABLE and SUBR stand in
// relocatable code (>0002, >0006, >000C) and absolute code (>0102, >0104); each link holds the
// address of the previous reference with that reference's relocation mark, the first ends the
// chain with an absolute 0. Words at >0008 and >000E are relocatable data, >0106 an absolute 0
// that is no chain end.
const std::vector<field> main_fields = {
    {'0', 0x0010, "MAIN"}, {'A', 0x0000},          {'B', 0x0200},          {'B', 0x0000},
    {'B', 0x06A0},         {'B', 0x0000},          {'C', 0x0000},          {'B', 0x1234},
    {'9', 0x0100},         {'B', 0x0460},          {'C', 0x0006},          {'C', 0x0002},
    {'B', 0x0000},         {'A', 0x000C},          {'B', 0x0102},          {'C', 0x000A},
    {'A', 0x0010},         {'1', 0x0000},          {'5', 0x0008, "MAINW"}, {'5', 0x0000, "START"},
    {'3', 0x000C, "SUBR"}, {'4', 0x0104, "TABLE"}, {'6', 0x1234, "VALUE"},
};

// SUB: relocatable length >0008; references START at >0002, >0004 (relocatable) and >0200
// (absolute), MAINW at >0006, VALUE at >0204.
const std::vector<field> sub_fields = {
    {'0', 0x0008, "SUB"},   {'A', 0x0000},         {'B', 0x045B},          {'B', 0x0000},
    {'C', 0x0002},          {'B', 0x0000},         {'9', 0x0200},          {'C', 0x0004},
    {'B', 0x0007},          {'B', 0x0000},         {'A', 0x0008},          {'3', 0x0006, "MAINW"},
    {'4', 0x0200, "START"}, {'5', 0x0000, "SUBR"}, {'5', 0x0002, "TABLE"}, {'4', 0x0204, "VALUE"},
};

// The image worked out by hand for MAIN at `b` and SUB right after it.
std::map<uint16_t, uint16_t> expected_words(uint16_t b) {
    // The second module begins where the >0010 bytes of the first end, so base >A000 puts SUB at
    // >A010 and base >0000 puts it at >0010.
    const uint16_t s = b + 0x10;
    // Each reference holds the final address of its name: START is b, MAINW is b + 8, SUBR is s,
    // TABLE is s + 2, and VALUE stays >1234 at either base. Relocatable data moves with its own
    // module: the >000A at >000E of MAIN becomes b + 10. The word at >0106 must stay 0, since no
    // chain reaches it.
    return {
        {b + 0, 0x0200},  {b + 2, s + 2},   {b + 4, 0x06A0},  {b + 6, s},       {b + 8, b},
        {b + 10, 0x1234}, {0x0100, 0x0460}, {0x0102, s},      {0x0104, s + 2},  {0x0106, 0},
        {b + 12, s},      {b + 14, b + 10}, {s + 0, 0x045B},  {s + 2, b},       {s + 4, b},
        {s + 6, b + 8},   {0x0200, b},      {0x0202, 0x0007}, {0x0204, 0x1234},
    };
}

// Four digits after > match the way the tool prints addresses, so a failure message can be
// compared with a map directly.
std::string hex(unsigned v) {
    char text[8];
    std::snprintf(text, sizeof text, ">%04X", v);
    return text;
}

// Reads a raw image from its lowest address `first`: every expected word at its address and
// zero bytes everywhere else.
void expect_image(const std::string& image, uint16_t first,
                  const std::map<uint16_t, uint16_t>& words) {
    // The highest key is the address of a word, so its second byte ends the image: >A016 gives
    // >A017.
    const uint16_t last = words.rbegin()->first + 1;
    // A wrong size ends the check here, before the loop. With an even `first` the size is even as
    // well, so image[i + 1] below stays inside the string.
    ASSERT_EQ(image.size(), last - first + 1u);
    for (size_t i = 0; i < image.size(); i += 2) {
        const uint16_t address = first + i;
        const uint16_t value =
            static_cast<uint8_t>(image[i]) << 8 | static_cast<uint8_t>(image[i + 1]);
        // An address missing from the map lies in a gap between loaded runs, where the image must
        // hold zero.
        auto w = words.find(address);
        EXPECT_EQ(value, w == words.end() ? 0 : w->second) << "at " << hex(address);
    }
}

// Googletest builds a new fixture for each test, so the tests share no files; within one test,
// later writes replace files of the same name in the folder.
class Link : public ::testing::Test {
  protected:
    void write_modules(bool compressed) {
        // Both composers take the same arguments, so one set of fields yields the same module in
        // either object form.
        auto compose = compressed ? compose_compressed : compose_text;
        folder.write("MAIN.OBJ", compose(main_fields, "MAIN"));
        folder.write("SUB.OBJ", compose(sub_fields, "SUB"));
    }
    // The options go before the two files, and MAIN always comes before SUB. The expected
    // addresses depend on that order, because modules are placed one after the other.
    tool_result link(std::vector<std::string> options) {
        std::vector<std::string> args = {"link"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(folder.path("MAIN.OBJ"));
        args.push_back(folder.path("SUB.OBJ"));
        return run_tool(args);
    }
    temp_folder folder;
};

TEST_F(Link, FillsEveryReferenceAtBothBasesInBothForms) {
    for (bool compressed : {false, true}) {
        write_modules(compressed);
        // Without --base the relocatable parts start at >A000. The image still starts at >0100,
        // the lowest absolute word of MAIN, and ends at >A017: >A000 plus the >0010 and >0008
        // bytes of the two modules, less one.
        auto r = link({"-o", folder.path("A000.bin"), "--map", folder.path("A000.map")});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, folder.path("A000.bin") +
                             ": >0100 to >A017, 2 modules\n"
                             "entry >A000 (module MAIN)\n");
        expect_image(folder.read("A000.bin"), 0x0100, expected_words(0xA000));

        // At base >0000 the relocatable code lies below the absolute words, so the image now
        // starts at >0000 and ends at >0205, the second byte of the word at >0204.
        r = link(
            {"--base", ">0000", "-o", folder.path("0000.bin"), "--map", folder.path("0000.map")});
        ASSERT_EQ(r.status, 0) << r.err;
        expect_image(folder.read("0000.bin"), 0x0000, expected_words(0x0000));
        // The whole map is compared, columns included. Modules stand in link order, but
        // definitions are sorted by name across modules, so VALUE of MAIN follows TABLE of SUB.
        // VALUE was defined with tag 6 and is not relocated.
        EXPECT_EQ(folder.read("0000.map"),
                  "MODULE    BASE   LENGTH  FILE\n"
                  "MAIN      >0000  >0010   " +
                      folder.path("MAIN.OBJ") +
                      "\n"
                      "SUB       >0010  >0008   " +
                      folder.path("SUB.OBJ") +
                      "\n"
                      "\nDEFINITION  ADDRESS  MODULE\n"
                      "MAINW       >0008    MAIN\n"
                      "START       >0000    MAIN\n"
                      "SUBR        >0010    SUB\n"
                      "TABLE       >0012    SUB\n"
                      "VALUE       >1234    MAIN\n"
                      "\nENTRY   MODULE\n"
                      ">0000   MAIN\n");
        // At the default base the module and its relocatable definition must both move: TABLE is
        // >A010 + >0002.
        EXPECT_NE(folder.read("A000.map").find("SUB       >A010  >0008"), std::string::npos);
        EXPECT_NE(folder.read("A000.map").find("TABLE       >A012    SUB"), std::string::npos);
    }
}

TEST_F(Link, EntryRule) {
    write_modules(false);
    // The entry field of MAIN holds >0000 and does not say whether that is relocatable. By default
    // it counts from the module's base, giving >A000; the option takes it as it stands.
    auto r = link({"--entry-absolute", "-o", folder.path("x.bin")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("entry >0000 (module MAIN)"), std::string::npos) << r.out;
    // A module with no relocatable part has an absolute entry.
    folder.write(
        "ABS.OBJ",
        compose_text({{'0', 0, "ABS"}, {'9', 0x0400}, {'B', 0x10FF}, {'9', 0x0402}, {'1', 0x0400}},
                     "ABS"));
    // The relocatable length is 0, so >0400 is kept without any option; adding the default base
    // would give >A400.
    r = run_tool({"link", "-o", folder.path("abs.bin"), folder.path("ABS.OBJ")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("entry >0400 (module ABS)"), std::string::npos) << r.out;
}

// Each refusal: the modules to link (name, fields) and the message, with status 1 and no image.
TEST_F(Link, Refusals) {
    using module = std::pair<std::string, std::vector<field>>;
    // MAIN takes >0010 bytes and SUB >0008 from >A000, so a third module in the cases below lies
    // at >A018.
    const module dup = {"DUP", {{'0', 2, "DUP"}, {'A', 0}, {'B', 1}, {'A', 2}, {'5', 0, "SUBR"}}};
    const module clash = {"CLASH", {{'0', 0, "CLASH"}, {'9', 0x0104}, {'B', 1}, {'9', 0x0106}}};
    // The word at relocatable >0002 links to >0002, which is itself: the chain returns to >A01A
    // without meeting an absolute 0.
    const module loop = {
        "LOOP", {{'0', 4, "LOOP"}, {'A', 0}, {'B', 0}, {'C', 2}, {'A', 4}, {'3', 2, "SUBR"}}};
    // The only word of the chain is an absolute >0500, an address at which none of the three
    // modules loads a word.
    const module away = {"AWAY",
                         {{'0', 2, "AWAY"}, {'A', 0}, {'B', 0x0500}, {'A', 2}, {'3', 0, "SUBR"}}};
    // SUBR's chain is the single word at >0000. TABLE's chain starts at >0002 and links to >0000,
    // a word that already belongs to SUBR, and one word cannot hold two addresses.
    const module cross = {"CROSS",
                          {{'0', 4, "CROSS"},
                           {'A', 0},
                           {'B', 0},
                           {'C', 0},
                           {'A', 4},
                           {'3', 0, "SUBR"},
                           {'3', 2, "TABLE"}}};
    // >A018 + >7000 is >11018, past the end of memory. The length in the program start field
    // counts, not the single word loaded.
    const module big = {"BIG", {{'0', 0x7000, "BIG"}, {'A', 0}, {'B', 1}}};
    // >A000 + >6000 is exactly >10000, so this module still fits; the next one has no room left,
    // even for two bytes.
    const module fill = {"FILL", {{'0', 0x6000, "FILL"}, {'A', 0}, {'B', 1}}};
    const module one = {"ONE", {{'0', 2, "ONE"}, {'A', 0}, {'B', 1}}};
    // The declared length is only 2, which fits at base >FF00, but the word is loaded at
    // relocatable >0100. That makes >10000, so the words need a check apart from the length.
    const module high = {"HIGH", {{'0', 2, "HIGH"}, {'A', 0x0100}, {'B', 1}}};
    const module main = {"MAIN", main_fields}, sub = {"SUB", sub_fields};
    // The order of `modules` is the link order and so decides the addresses in the messages. An @
    // in a message stands for the test folder.
    const struct {
        std::vector<module> modules;
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{main}, {}, "no module defines SUBR, referenced in MAIN (@MAIN.OBJ)"},
        {{main, sub, dup},
         {},
         "SUBR is defined in SUB (@SUB.OBJ) and in DUP (@DUP.OBJ), referenced in MAIN (@MAIN.OBJ)"},
        {{main, sub, clash}, {}, "MAIN (@MAIN.OBJ) and CLASH (@CLASH.OBJ) both load address >0104"},
        {{main, sub, loop}, {}, "the chain of SUBR in LOOP (@LOOP.OBJ) loops at >A01A"},
        {{main, sub, away},
         {},
         "the chain of SUBR in AWAY (@AWAY.OBJ) leaves the loaded words at >0500"},
        {{main, sub, cross},
         {},
         "the chain of TABLE in CROSS (@CROSS.OBJ) runs into another chain at >A018"},
        {{main, sub, big},
         {},
         "BIG (@BIG.OBJ): the relocatable part of >7000 bytes does not fit at >A018 below >10000"},
        // Sums above >FFFF are shown as they are.
        {{fill, one},
         {},
         "ONE (@ONE.OBJ): the relocatable part of >0002 bytes does not fit at >10000 below >10000"},
        {{high}, {"--base", ">FF00"}, "HIGH (@HIGH.OBJ): words at >10000 run past >FFFF"},
        {{sub}, {"--base", ">A001"}, "--base must be an even address"},
        {{sub}, {"--base", "70000"}, "--base needs an address from 0 to >FFFF, not '70000'"},
        {{sub}, {"--format", "elf"}, "--format is bin, hex or srec, not 'elf'"},
        {{{"NONE", {{'0', 0, "NONE"}, {'A', 0}}}}, {}, "the modules load no words"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"link", "-o", folder.path("refused.bin")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // A module's name also names its file, so modules in one case need different names.
        for (const auto& [name, fields] : c.modules) {
            folder.write(name + ".OBJ", compose_text(fields, name));
            args.push_back(folder.path(name + ".OBJ"));
        }
        std::string message = c.message;
        // The folder's path is known only at run time, so it is filled in here; the loop ends once
        // no @ is left.
        for (size_t at; (at = message.find('@')) != std::string::npos;)
            message.replace(at, 1, folder.path(""));
        auto r = run_tool(args);
        EXPECT_EQ(r.status, 1) << message;
        // Only the first line is compared, as a case may give more than one message: MAIN alone
        // lacks TABLE as well as SUBR.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "kestrel-obj: " + message);
        EXPECT_FALSE(folder.exists("refused.bin")) << message;
    }
}

TEST_F(Link, AModuleWithFaultsIsNotLinked) {
    write_modules(false);
    std::string sub = folder.read("SUB.OBJ");
    // Index 20 is column 21 of record 0. The program start field takes columns 1 to 13 and the
    // load address 14 to 18, so this spoils the second digit of the data word >045B.
    sub[20] = 'x';
    folder.write("SUB.OBJ", sub);
    auto r = link({"-o", folder.path("x.bin")});
    EXPECT_EQ(r.status, 1);
    // The fault is reported in the FILE:RECORD:COLUMN form of the check verb, and it alone: the
    // checksum, which no longer fits either, gets no line of its own.
    EXPECT_EQ(r.err, folder.path("SUB.OBJ") + ":0:21: 'x' is not a hexadecimal digit\n");
    EXPECT_FALSE(folder.exists("x.bin"));
}

// One run names every used reference that no module defines and every name defined more than
// once, each with the modules that use or define it; a reference never used needs no
// definition. Nothing is written.
TEST_F(Link, EveryMissingAndDuplicateNameInOneRun) {
    // GAMMA has an absolute 0 as its chain head, the mark of a chain with no references, so it
    // must not be reported. ALPHA also has 0, but with tag 3 it is relocatable and names a real
    // word. DEF3 defines ETA with tag 6, and this absolute definition counts as a duplicate like
    // the relocatable ones.
    const std::vector<std::pair<std::string, std::vector<field>>> modules = {
        {"USE1",
         {{'0', 4, "USE1"},
          {'A', 0},
          {'B', 0},
          {'B', 0},
          {'A', 4},
          {'3', 0, "ALPHA"},
          {'3', 2, "BETA"},
          {'4', 0, "GAMMA"}}},
        {"USE2",
         {{'0', 6, "USE2"},
          {'A', 0},
          {'B', 0},
          {'B', 0},
          {'B', 0},
          {'A', 6},
          {'3', 0, "BETA"},
          {'3', 2, "DELTA"},
          {'3', 4, "ETA"}}},
        {"DEF1", {{'0', 2, "DEF1"}, {'A', 0}, {'B', 1}, {'A', 2}, {'5', 0, "ETA"}}},
        {"DEF2", {{'0', 2, "DEF2"}, {'A', 0}, {'B', 2}, {'A', 2}, {'5', 0, "ETA"}}},
        {"DEF3", {{'0', 2, "DEF3"}, {'A', 0}, {'B', 3}, {'A', 2}, {'6', 9, "ETA"}}},
    };
    std::vector<std::string> args = {"link", "-o", folder.path("none.bin")};
    for (const auto& [name, fields] : modules) {
        folder.write(name + ".OBJ", compose_text(fields, name));
        args.push_back(folder.path(name + ".OBJ"));
    }
    // Gives a module as the messages do: its name, then its file in brackets.
    const auto who = [&](const std::string& name) {
        return name + " (" + folder.path(name + ".OBJ") + ")";
    };
    const tool_result r = run_tool(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // Names defined more than once come before missing ones, so ETA leads although it sorts last;
    // the missing names follow in alphabetical order. Within a line the modules keep their order
    // on the command line.
    EXPECT_EQ(r.err, "kestrel-obj: ETA is defined in " + who("DEF1") + ", " + who("DEF2") +
                         " and in " + who("DEF3") + ", referenced in " + who("USE2") +
                         "\nkestrel-obj: no module defines ALPHA, referenced in " + who("USE1") +
                         "\nkestrel-obj: no module defines BETA, referenced in " + who("USE1") +
                         " and " + who("USE2") +
                         "\nkestrel-obj: no module defines DELTA, referenced in " + who("USE2") +
                         "\n");
    EXPECT_FALSE(folder.exists("none.bin"));
}

}  // namespace
}  // namespace kestrel::objtool::testing
