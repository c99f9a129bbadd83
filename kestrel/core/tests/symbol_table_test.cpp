/*
 * Checks the symbol table from its hash up to its preparation for a pass. A name's hash picks a
 * home slot, a clash moves the record on to the next free slot, and find and find_or_enter must
 * then lead back to the same record. A table created with size T has T + 1 slots, numbered 0 to T,
 * but takes only T symbols. Several tests use that difference, and every test calls create()
 * before anything else on a table.
 */
#include "kestrel/core/symbol_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrel/core/fatal_error.h"

namespace kestrel {
namespace {

TEST(SymbolHash, KnownValues) {
    EXPECT_EQ(symbol_hash("123456789"), 0x2189);
    EXPECT_EQ(symbol_hash("A"), 0x538D);
    EXPECT_EQ(symbol_hash("START"), 0x6718);
    EXPECT_EQ(symbol_hash(""), 0);
}

TEST(SymbolTable, HomeSlots) {
    symbol_table t;
    t.create(2000);
    // The hash 0x538D shifted left by 3 is 0x9C68 in 16 bits, or -25496 signed; 25496 modulo 2001
    // slots is 1484. For START, 0x6718 becomes 0x38C0, which is 14528, and the remainder is 521.
    EXPECT_EQ(t.home_slot("A"), 1484);
    EXPECT_EQ(t.home_slot("START"), 521);
}

// The home slot for every hash value the names of two letters and digits give (about 40,000
// of the 32,769 magnitudes), in tables of many sizes, against the plain remainder.
TEST(SymbolTable, HomeSlotIsTheRemainderForEveryTableSize) {
    // With 65535 there are 65536 slots, more than the largest magnitude of 32768, so the remainder
    // is the magnitude itself.
    const int sizes[] = {20, 21, 96, 97, 1023, 1024, 2000, 4095, 7999, 8000, 9999, 10000, 65535};
    const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$";
    for (int size : sizes) {
        symbol_table t;
        t.create(size);
        for (char a : chars) {
            for (char b : chars) {
                for (char c : chars) {
                    const std::string name{a, b, c};
                    // The cast keeps the low 16 bits, so the sign comes from bit 12 of the hash.
                    // The magnitude is taken as an int because 32768, from -32768, does not fit in
                    // int16_t.
                    const auto shifted = static_cast<int16_t>(symbol_hash(name) << 3);
                    const int magnitude = shifted < 0 ? -shifted : shifted;
                    ASSERT_EQ(t.home_slot(name), magnitude % (size + 1)) << name << " " << size;
                }
            }
        }
    }
}

// Names found again, in another order, give their own records, also where many names share a
// first slot of the index; a table made again holds none of the old records.
TEST(SymbolTable, FoundAgainGivesTheSameRecord) {
    symbol_table t;
    t.create(10000);
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) names.push_back("S" + std::to_string(i * 7));
    std::vector<symbol_record*> records;
    for (const std::string& name : names) records.push_back(t.find_or_enter(name, 0, 0));
    for (int round = 0; round < 2; ++round) {
        // Walks backwards; the test comes before the decrement takes effect, so the unsigned index
        // stops after 0 without wrapping into the loop body.
        for (std::size_t i = names.size(); i-- > 0;) {
            // The value and flags of 1 are passed for a name already present, so no new record may
            // be made for them.
            ASSERT_EQ(t.find_or_enter(names[i], 1, 1), records[i]) << names[i];
            ASSERT_EQ(t.find(names[i]), records[i]) << names[i];
            EXPECT_EQ(records[i]->name_view(), names[i]);
        }
    }
    EXPECT_EQ(t.symbol_count(), 5000);
    t.create(100);
    symbol_record* fresh = t.find_or_enter(names[0], 0, 0);
    EXPECT_EQ(fresh->name_view(), names[0]);
    EXPECT_EQ(t.symbol_count(), 1);
}

// Finds two distinct names with the same home slot in a table of the given size.
std::pair<std::string, std::string> colliding_names(const symbol_table& t) {
    // An empty string marks a slot with no name yet, which works because every name tried begins
    // with N.
    std::vector<std::string> seen(t.slot_count());
    // Needs no end condition: with slot_count() slots, two names must share one after at most
    // slot_count() + 1 tries. The table is only asked for home slots, so nothing is entered.
    for (int i = 0;; ++i) {
        std::string name = "N" + std::to_string(i);
        uint16_t slot = t.home_slot(name);
        if (!seen[slot].empty()) return {seen[slot], name};
        seen[slot] = name;
    }
}

TEST(SymbolTable, ClashGoesToNextFreeSlot) {
    symbol_table t;
    t.create(2000);
    auto [first, second] = colliding_names(t);
    symbol_record* a = t.find_or_enter(first, 1, 0);
    symbol_record* b = t.find_or_enter(second, 2, 0);
    uint16_t home = t.home_slot(first);
    EXPECT_EQ(t.slot(home), a);
    // Slot 2000 is the last of the 2001, so the slot after it is 0.
    EXPECT_EQ(t.slot(home == 2000 ? 0 : home + 1), b);
    EXPECT_EQ(t.clash_count(), 1);
    // The record keeps the slot its hash gave, not the one it was moved to.
    EXPECT_EQ(b->home_slot, home);
    EXPECT_EQ(t.find(second), b);
    // Finding a known name leaves its value at 2 despite the 9 passed in, and does not count the
    // clash again.
    EXPECT_EQ(t.find_or_enter(second, 9, 0), b);
    EXPECT_EQ(b->value, 2);
    EXPECT_EQ(t.clash_count(), 1);
}

TEST(SymbolTable, WrapsPastTheLastSlot) {
    symbol_table t;
    t.create(20);
    std::string at_last, also_last;
    for (int i = 0; also_last.empty(); ++i) {
        std::string name = "W" + std::to_string(i);
        // Size 20 makes slot 20 the last one. The first name that hashes there goes to at_last and
        // the second to also_last, which ends the loop.
        if (t.home_slot(name) != 20) continue;
        (at_last.empty() ? at_last : also_last) = name;
    }
    t.find_or_enter(at_last, 0, 0);
    symbol_record* wrapped = t.find_or_enter(also_last, 0, 0);
    EXPECT_EQ(t.slot(20)->name_view(), at_last);
    EXPECT_EQ(t.slot(0), wrapped);
    EXPECT_EQ(t.find(also_last), wrapped);
    EXPECT_EQ(t.clash_count(), 1);
}

TEST(SymbolTable, RecordsAndMemoryAccounting) {
    symbol_table t;
    t.create(2000);
    EXPECT_EQ(t.memory_bytes(), 4 * 2001);
    symbol_record* r = t.find_or_enter("LOOP", 0x10, sym_defined);
    // Each slot counts 4 bytes, and a record counts 20 plus the length of its name: 24 for LOOP,
    // 22 for X2.
    EXPECT_EQ(t.memory_bytes(), 4 * 2001 + 4 + 20);
    EXPECT_EQ(r->value, 0x10);
    EXPECT_EQ(r->flags, sym_defined);
    EXPECT_EQ(r->definition_line, 0);
    EXPECT_EQ(r->definition_tag, ' ');
    t.find_or_enter("X2", 0, 0);
    EXPECT_EQ(t.memory_bytes(), 4 * 2001 + 24 + 22);
    EXPECT_EQ(t.symbol_count(), 2);
    EXPECT_EQ(t.list_head()->name_view(), "X2");  // newest first
    EXPECT_EQ(t.list_head()->next, r);
    EXPECT_EQ(t.find("NOPE"), nullptr);
    EXPECT_EQ(t.symbol_count(), 2);
}

TEST(SymbolTable, NamesAreCutTo32Characters) {
    symbol_table t;
    t.create(100);
    std::string long_name(40, 'Q');
    symbol_record* r = t.find_or_enter(long_name, 0, 0);
    EXPECT_EQ(r->name_view(), std::string(32, 'Q'));
    // The cut is made before the lookup, so the 40-character name and its first 32 characters are
    // one symbol.
    EXPECT_EQ(t.find_or_enter(std::string(32, 'Q'), 0, 0), r);
}

TEST(SymbolTable, OverflowWhenTSymbolsExist) {
    symbol_table t;
    t.create(20);
    t.predefine_registers(false);
    EXPECT_EQ(t.symbol_count(), 16);
    // Sixteen registers and four names reach the limit of 20, though one of the 21 slots is still
    // free.
    for (const char* name : {"A1", "A2", "A3", "A4"}) t.find_or_enter(name, 0, 0);
    EXPECT_EQ(t.symbol_count(), 20);
    try {
        // The limit is checked before the name is looked up.
        t.find_or_enter("A1", 0, 0);  // also for a known name
        FAIL() << "no overflow";
    } catch (const fatal_error& e) {
        EXPECT_STREQ(e.what(), "Symbol table overflow");
    }
}

TEST(SymbolTable, PredefinedRegisters) {
    symbol_table plain;
    plain.create(2000);
    plain.predefine_registers(false);
    EXPECT_EQ(plain.symbol_count(), 16);
    ASSERT_NE(plain.find("R15"), nullptr);
    EXPECT_EQ(plain.find("R15")->value, 15);
    EXPECT_EQ(plain.find("R15")->flags, sym_defined | sym_predefined);
    // The table itself does not fold case, so r3 is found only when the lower-case registers were
    // entered as well.
    EXPECT_EQ(plain.find("r3"), nullptr);

    symbol_table sensitive;
    sensitive.create(2000);
    sensitive.predefine_registers(true);
    EXPECT_EQ(sensitive.symbol_count(), 32);
    ASSERT_NE(sensitive.find("r3"), nullptr);
    EXPECT_EQ(sensitive.find("r3")->value, 3);
}

TEST(SymbolTable, PreparePass) {
    symbol_table t;
    t.create(2000);
    t.predefine_registers(false);
    auto* ext = t.find_or_enter("EXT", 0x40, sym_external_reference | sym_relocatable);
    auto* set = t.find_or_enter("CNT", 3, sym_set | sym_defined | sym_has_value);
    auto* twice = t.find_or_enter("TWICE", 3, sym_set | sym_defined | sym_multiply_defined);
    auto* used = t.find_or_enter("USED", 0, sym_referenced);
    auto* label = t.find_or_enter("LAB", 8, sym_defined | sym_has_value | sym_relocatable);

    t.prepare_pass(false);
    // An external reference starts the pass at value 0, defined and no longer relocatable.
    EXPECT_EQ(ext->value, 0);
    EXPECT_EQ(ext->flags, sym_external_reference | sym_defined);
    // A set symbol loses only sym_defined, but one that is also multiply defined loses sym_set and
    // stays defined.
    EXPECT_EQ(set->flags, sym_set | sym_has_value);
    EXPECT_EQ(twice->flags, sym_defined | sym_multiply_defined);
    EXPECT_EQ(used->flags, sym_referenced);
    EXPECT_EQ(label->flags, sym_defined | sym_has_value | sym_relocatable);
    EXPECT_EQ(t.find("R1")->flags, sym_defined | sym_predefined);

    // This call works on the flags the first one left. LAB is already defined, so it does not
    // become external.
    t.prepare_pass(true);  // UDEF or MDEX: referenced and undefined becomes external
    EXPECT_EQ(used->flags, sym_referenced | sym_external_reference | sym_defined);
    EXPECT_EQ(label->flags, sym_defined | sym_has_value | sym_relocatable);
}

}  // namespace
}  // namespace kestrel
