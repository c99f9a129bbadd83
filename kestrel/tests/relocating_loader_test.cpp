// A relocating loader written here, independent of the assembler: it loads an object file at
// another address, follows the reference chain of every external symbol through the loaded
// memory and fills each reference. A chain that the loader cannot follow shows as a word
// filled that is no reference, a reference left unfilled, or a walk that never ends.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kestrel/tests/kestrel_run_fixture.h"
#include "kestrel/tests/object_loading.h"

namespace {

using namespace kestrel::end_to_end;
using kestrel::testing::object_check;
using kestrel::testing::object_field;

// Follows a chain from its head to the absolute 0 that ends it and puts `value` into every
// word on the way. Returns the addresses filled; stops with a failure on a word never loaded
// or a chain longer than the memory it runs through.
std::set<uint16_t> fill_chain(loaded_module& module, const chain& c, uint16_t value) {
    std::set<uint16_t> filled;
    for (uint16_t at = c.head; at != 0;) {
        auto word = module.memory.find(at);
        if (word == module.memory.end() || filled.count(at) != 0) {
            ADD_FAILURE() << c.name << ": the chain leads to " << std::hex << at
                          << ", which holds no loaded word or was filled already";
            break;
        }
        at = word->second;
        word->second = value;
        filled.insert(word->first);
    }
    return filled;
}

class RelocatingLoader : public EndToEnd {};

// PUTC's references stand in relocatable code, then absolute code, then relocatable code
// again; EXIT's likewise. The JMP, TB and CLR lines are flagged and place no word for their
// reference, so the chains pass over them. Reference addresses after loading at >A000, from
// the listing of this source worked out by hand: PUTC >A006, >1000, >A00E; EXIT >A008, >1006,
// >A012.
TEST_F(RelocatingLoader, FollowsEveryChainAndFillsOnlyTheReferences) {
    write("LOADME.ASM",
          "       REF  PUTC,EXIT\n"
          "       DEF  MAIN\n"
          "MAIN   LI   R1,>41\n"
          "       BLWP @PUTC\n"
          "       DATA EXIT\n"
          "       JMP  EXIT\n"
          "       AORG >1000\n"
          "VEC    DATA PUTC,MAIN\n"
          "       B    @EXIT\n"
          "       TB   PUTC\n"
          "       CLR  EXIT\n"
          "       RORG\n"
          "       BL   @PUTC\n"
          "       MOV  @EXIT(R2),R3\n"
          "       DATA VEC\n"
          "       END  MAIN\n");
    const std::map<std::string, uint16_t> values = {{"PUTC  ", 0x7000}, {"EXIT  ", 0x7100}};
    const std::map<std::string, std::set<uint16_t>> references = {
        {"PUTC  ", {0xA006, 0x1000, 0xA00E}}, {"EXIT  ", {0xA008, 0x1006, 0xA012}}};
    for (const char* form : {"", " -B"}) {
        result r = run(std::string("LOADME") + form);
        ASSERT_EQ(r.status, 0) << form;
        EXPECT_NE(r.console.find("\n3 Assembly errors\n"), std::string::npos) << r.console;
        const std::string contents = read("LOADME.OBJ");
        object_check object = *form ? kestrel::testing::check_compressed_object(contents)
                                    : kestrel::testing::check_text_object(contents, true);
        ASSERT_TRUE(object.ok) << object.problem;

        loaded_module module = load(object.fields);
        const std::map<uint16_t, uint16_t> before = module.memory;
        EXPECT_EQ(before.at(0x1002), 0xA000) << "MAIN relocated";
        EXPECT_EQ(before.at(0xA014), 0x1000) << "VEC is absolute";
        ASSERT_EQ(module.chains.size(), 2u);
        std::map<uint16_t, uint16_t> filled;  // address -> value put there
        for (const chain& c : module.chains) {
            std::set<uint16_t> at = fill_chain(module, c, values.at(c.name));
            EXPECT_EQ(at, references.at(c.name)) << c.name << form;
            for (uint16_t a : at) filled[a] = values.at(c.name);
        }
        for (const auto& [address, word] : module.memory) {
            auto reference = filled.find(address);
            uint16_t expected = reference != filled.end() ? reference->second : before.at(address);
            EXPECT_EQ(word, expected) << std::hex << "word at " << address << form;
        }
    }
}

}  // namespace
