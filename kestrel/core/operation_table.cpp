/*
 * Turns an operation name, packed into a 64-bit key, into its code and two flags. The names stand
 * in two constant lists, one for instructions and directives and one for pseudo-instructions, and
 * both are hashed at compile time into a single open-addressed table. A lookup starts at the slot
 * the key hashes to and walks on until it meets the key or an empty slot. Nothing changes the
 * table at run time, so a pointer to an entry stays valid for the whole run.
 */
#include "kestrel/core/operation_table.h"

#include <algorithm>
#include <array>

namespace kestrel {

namespace {

// In ascending byte order of the names, which keeps them easy to find and shows a repeated one.
constexpr operation_entry operations[] = {
    {"A", 0xA000 | 1},
    {"AB", 0xB000 | 1},
    {"ABS", 0x0740 | 6},
    {"AI", 0x0220 | 8},
    {"ANDI", 0x0240 | 8},
    {"AORG", directive_code(directive::aorg)},
    {"ASMELSE", directive_code(directive::asmelse)},
    {"ASMEND", directive_code(directive::asmend)},
    {"ASMIF", directive_code(directive::asmif)},
    {"B", 0x0440 | 6},
    {"BKPT", 0x2FC0 | 6},
    {"BL", 0x0680 | 6},
    {"BLWP", 0x0400 | 6},
    {"BSS", directive_code(directive::bss)},
    {"BUN", directive_code(directive::bun)},
    {"BYTE", directive_code(directive::byte)},
    {"C", 0x8000 | 1},
    {"CB", 0x9000 | 1},
    {"CI", 0x0280 | 8},
    {"CKOF", 0x03C0 | 7},
    {"CKON", 0x03A0 | 7},
    {"CLR", 0x04C0 | 6},
    {"CMSG", 0x2D80 | 6},
    {"COC", 0x2000 | 3},
    {"COPY", directive_code(directive::copy)},
    {"CZC", 0x2400 | 3},
    {"DATA", directive_code(directive::data)},
    {"DEC", 0x0600 | 6},
    {"DECT", 0x0640 | 6},
    {"DEF", directive_code(directive::def)},
    {"DIV", 0x3C00 | 9},
    {"DIVS", 0x0180 | 6},
    {"DREG", directive_code(directive::dreg)},
    {"DSTK", directive_code(directive::dstk)},
    {"DUN", directive_code(directive::dun)},
    {"DXOP", directive_code(directive::dxop)},
    {"EKO", 0x2EC0 | 6},
    {"END", directive_code(directive::end)},
    {"ENDC", directive_code(directive::asmend)},
    {"EQU", directive_code(directive::equ)},
    {"EVEN", directive_code(directive::even)},
    {"FLOP", 0x2C80 | 6},
    {"IDLE", 0x0340 | 7},
    {"IDT", directive_code(directive::idt)},
    {"IFC", directive_code(directive::asmif)},
    {"INC", 0x0580 | 6},
    {"INCT", 0x05C0 | 6},
    {"INV", 0x0540 | 6},
    {"ISTK", directive_code(directive::istk)},
    {"JEQ", 0x1300 | 2},
    {"JGT", 0x1500 | 2},
    {"JH", 0x1B00 | 2},
    {"JHE", 0x1400 | 2},
    {"JL", 0x1A00 | 2},
    {"JLE", 0x1200 | 2},
    {"JLT", 0x1100 | 2},
    {"JMP", 0x1000 | 2},
    {"JNC", 0x1700 | 2},
    {"JNE", 0x1600 | 2},
    {"JNO", 0x1900 | 2},
    {"JOC", 0x1800 | 2},
    {"JOP", 0x1C00 | 2},
    {"JSYS", 0x2C40 | 6},
    {"LDCR", 0x3000 | 4},
    {"LI", 0x0200 | 8},
    {"LIMI", 0x0300 | 11},
    {"LIST", directive_code(directive::list)},
    {"LREX", 0x03E0 | 7},
    {"LST", 0x0080 | 12},
    {"LWP", 0x0090 | 12},
    {"LWPI", 0x02E0 | 11},
    {"MASK", directive_code(directive::mask)},
    {"MOV", 0xC000 | 1},
    {"MOVB", 0xD000 | 1},
    {"MPY", 0x3800 | 9},
    {"MPYS", 0x01C0 | 6},
    {"MSG", 0x2F80 | 6},
    {"NEG", 0x0500 | 6},
    {"OPTION", directive_code(directive::option)},
    {"ORI", 0x0260 | 8},
    {"PAGE", directive_code(directive::page)},
    {"POP", directive_code(directive::pop)},
    {"POPJ", directive_code(directive::popj)},
    {"POPR", directive_code(directive::pop)},
    {"PSHR", directive_code(directive::push)},
    {"PUSH", directive_code(directive::push)},
    {"READ", 0x2F40 | 6},
    {"REF", directive_code(directive::ref)},
    {"RHXW", 0x2E40 | 6},
    {"RORG", directive_code(directive::rorg)},
    {"RSET", 0x0360 | 7},
    {"RTWP", 0x0380 | 7},
    {"S", 0x6000 | 1},
    {"SB", 0x7000 | 1},
    {"SBO", 0x1D00 | 10},
    {"SBZ", 0x1E00 | 10},
    {"SET", directive_code(directive::set)},
    {"SETO", 0x0700 | 6},
    {"SLA", 0x0A00 | 5},
    {"SOC", 0xE000 | 1},
    {"SOCB", 0xF000 | 1},
    {"SRA", 0x0800 | 5},
    {"SRC", 0x0B00 | 5},
    {"SRL", 0x0900 | 5},
    {"STCR", 0x3400 | 4},
    {"STST", 0x02C0 | 12},
    {"STWP", 0x02A0 | 12},
    {"SWPB", 0x06C0 | 6},
    {"SZC", 0x4000 | 1},
    {"SZCB", 0x5000 | 1},
    {"TB", 0x1F00 | 10},
    {"TEXT", directive_code(directive::text)},
    {"TITL", directive_code(directive::titl)},
    {"TOUT", 0x2DC0 | 6},
    {"TUN", directive_code(directive::tun)},
    {"UDEF", directive_code(directive::udef)},
    {"UNL", directive_code(directive::unl)},
    {"WHXW", 0x2E80 | 6},
    {"WNBL", 0x2E00 | 6},
    {"WRIT", 0x2F00 | 6},
    {"X", 0x0480 | 6},
    {"XOP", 0x2C00 | 4},
    {"XOR", 0x2800 | 3},
};

// These codes are complete machine words, so their low four bits are not a format: 0x045B read
// like an entry of the table above would give opcode 0x0450 and format 11. The separate list lets
// insert mark them as pseudo.
constexpr operation_entry pseudo_list[] = {
    {"SPIN", 0x10FF},
    {"NOP", 0x1000},
    {"RT", 0x045B},
};

// Lookup goes through a hash table built at compile time over the names' keys
// (operation_dispatch.h), so that a probe is one integer comparison.
constexpr int slot_bits = 9;  // 512 slots for 125 names: short probe sequences
// A power of two, so that the top slot_bits bits of a product are already a slot number from 0 to
// 511.
constexpr size_t slot_count = size_t{1} << slot_bits;

// Holds the complete key, not just its hash. Seven characters and a length fill the 64 bits, so
// equal keys mean equal names: RT is 0x0200000000005452, with R (0x52) lowest and the length 2 on
// top.
struct operation_slot {
    uint64_t key = 0;  // 0: empty (every name has a length)
    operation_match match;
};

// Multiplies with wrap-around and keeps the top nine bits, which every byte of the key can
// influence; the key's own low nine bits would hardly look past the first character.
constexpr size_t home_slot(uint64_t key) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15) >> (64 - slot_bits));
}

// Compares whole codes, here 0xF100, 0xF108 and 0xF109, so a further name given one of these codes
// is covered as well.
constexpr bool defines_label(uint16_t code) {
    return code == directive_code(directive::set) || code == directive_code(directive::equ) ||
           code == directive_code(directive::idt);
}

constexpr void insert(std::array<operation_slot, slot_count>& slots, const operation_entry& e,
                      bool pseudo) {
    // Takes the first free slot from the home slot on, wrapping from 511 to 0. A name must have
    // one to seven characters, because the key 0 of other names marks a slot as empty. A repeated
    // name would land behind the first one and never be found.
    size_t slot = home_slot(operation_key(e.name));
    while (slots[slot].key != 0) slot = (slot + 1) % slot_count;
    // A machine word may have the same value as a directive code, so pseudo-instructions are kept
    // out of the comparison.
    const bool own_label = !pseudo && defines_label(e.code);
    slots[slot] = operation_slot{operation_key(e.name), operation_match{e.code, pseudo, own_label}};
}

// The pseudo-instructions come after the table; their names are not in it.
constexpr std::array<operation_slot, slot_count> build_slots() {
    std::array<operation_slot, slot_count> slots{};
    for (const operation_entry& e : operations) insert(slots, e, false);
    for (const operation_entry& e : pseudo_list) insert(slots, e, true);
    return slots;
}

constexpr std::array<operation_slot, slot_count> slots = build_slots();

}  // namespace

// Leaves out the pseudo-instructions, which are reached only through the key lookup.
std::span<const operation_entry> operation_table() {
    return operations;
}

const operation_match* find_operation_by_key(uint64_t key) {
    if (key == 0) return nullptr;
    // Entries are never removed, so the first empty slot proves that the name is unknown. The loop
    // ends because the table always has empty slots.
    for (size_t slot = home_slot(key); slots[slot].key != 0; slot = (slot + 1) % slot_count) {
        if (slots[slot].key == key) return &slots[slot].match;
    }
    return nullptr;
}

}  // namespace kestrel
