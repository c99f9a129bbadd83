/*
 * Keeps the assembler's symbols in records that three structures share: slots_ owns them, index_
 * finds them by name, and the list from head_ is there to walk them. create sizes the first two
 * from the same T, so it must run before a name is entered. A new name is missed in the index,
 * placed in the first free slot from its home slot on, then added to index and list. Between
 * passes prepare_pass walks the list and resets the flags that each pass has to earn again.
 */
#include "kestrel/core/symbol_table.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <new>

#include "kestrel/core/fatal_error.h"

namespace kestrel {

namespace {

// Entry i is the remainder after byte i is shifted out low bit first, XORing 0x8408 for each 1 bit
// that leaves. Entry 1 is 0x1189.
constexpr std::array<uint16_t, 256> make_crc_table() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
        table[i] = static_cast<uint16_t>(crc);
    }
    return table;
}

constexpr std::array<uint16_t, 256> crc_table = make_crc_table();

// Names that agree in their first 32 characters are one symbol. Search and insertion must cut
// alike, or a long name would miss its own record.
std::string_view cut_name(std::string_view name) {
    return name.substr(0, max_name_length);
}

}  // namespace

uint16_t symbol_hash(std::string_view name) {
    uint16_t crc = 0;
    for (unsigned char c : name) crc = (crc >> 8) ^ crc_table[(crc ^ c) & 0xFF];
    return crc;
}

void symbol_table::create(int table_size) {
    try {
        // This frees the old records, so the pointers in index_, registers_ and head_ dangle until
        // they are reset below.
        slots_.clear();
        slots_.resize(static_cast<std::size_t>(table_size) + 1);
    } catch (const std::bad_alloc&) {
        fatal_exit("Not enough memory for symbol table");
    }
    table_size_ = table_size;
    // The index has a power of two of slots, at least twice T + 1: always less than half full.
    int index_bits = 4;
    // With T = 100 the index needs 202 slots and gets 256: 8 bits, and a shift of 56.
    while ((std::size_t{1} << index_bits) < 2 * (static_cast<std::size_t>(table_size) + 1))
        ++index_bits;
    try {
        index_.assign(std::size_t{1} << index_bits, nullptr);
    } catch (const std::bad_alloc&) {
        fatal_exit("Not enough memory for symbol table");
    }
    index_shift_ = 64 - index_bits;
    registers_ = {};
    const auto divisor = static_cast<uint64_t>(table_size) + 1;
    // T = 100 gives 42524429. With T = 0 the result 2^32 is cut to 0, which also selects the
    // division.
    slot_reciprocal_ =
        divisor < 65536 ? static_cast<uint32_t>(((uint64_t{1} << 32) + divisor - 1) / divisor) : 0;
    head_ = nullptr;
    symbol_count_ = 0;
    clash_count_ = 0;
    memory_bytes_ = 4L * (table_size + 1);
}

uint16_t symbol_table::home_slot(std::string_view name) const {
    // For "123456789" the hash 0x2189 becomes 0x0C48, or 3144; with T = 100 that is slot 3144 - 31
    // * 101 = 13.
    auto shifted = static_cast<int16_t>(static_cast<uint16_t>(symbol_hash(cut_name(name)) << 3));
    // Negating as int matters for -32768, whose magnitude does not fit in int16_t.
    int magnitude = shifted < 0 ? -static_cast<int>(shifted) : shifted;
    if (slot_reciprocal_ == 0) return static_cast<uint16_t>(magnitude % (table_size_ + 1));
    // magnitude mod (T + 1) by a multiplication: with the reciprocal rounded up to 32 bits
    // the quotient is exact for a dividend and a divisor below 65536.
    const auto quotient = static_cast<uint32_t>((uint64_t{slot_reciprocal_} * magnitude) >> 32);
    return static_cast<uint16_t>(magnitude - quotient * static_cast<uint32_t>(table_size_ + 1));
}

namespace {

bool same_name(const symbol_record& record, std::string_view name) {
    if (record.name_length != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (record.name[i] != name[i]) return false;
    return true;
}

}  // namespace

// Each name is looked up in the index, by a quicker hash than the table's; the table slot is
// chosen only when a record is made.
std::size_t symbol_table::index_slot(std::string_view name) const {
    uint64_t h = name.size();
    for (unsigned char c : name) h = h * 31 + c;
    // The top bits of the product choose the starting slot. Probing ends because some index entry
    // is always null.
    auto slot = static_cast<std::size_t>((h * 0x9E3779B97F4A7C15u) >> index_shift_);
    while (index_[slot] && !same_name(*index_[slot], name)) slot = (slot + 1) & (index_.size() - 1);
    return slot;
}

void symbol_table::overflow_exit() {
    fatal_exit("Symbol table overflow");
}

symbol_record* symbol_table::find_or_enter_other(std::string_view name, uint16_t value,
                                                 uint16_t flags) {
    name = cut_name(name);
    const std::size_t at = index_slot(name);
    // A known name comes back unchanged; value and flags count only for a new record.
    if (index_[at]) return index_[at];

    const uint16_t home = home_slot(name);
    // The search ends because find_or_enter lets in fewer than T records before this one, and
    // there are T + 1 slots.
    int slot = home;
    while (slots_[slot]) slot = slot == table_size_ ? 0 : slot + 1;
    // A displaced record counts as one clash, however many slots it had to pass.
    if (slot != home) ++clash_count_;
    auto* record = new (std::nothrow) symbol_record;
    if (!record) fatal_exit("Not enough memory to allocate symbol record");
    slots_[slot].reset(record);
    index_[at] = record;
    memory_bytes_ += static_cast<long>(name.size()) + 20;
    record->value = value;
    record->flags = flags;
    record->home_slot = home;
    std::memcpy(record->name, name.data(), name.size());
    record->name[name.size()] = '\0';
    record->name_length = static_cast<uint8_t>(name.size());
    record->next = head_;
    head_ = record;
    ++symbol_count_;
    return record;
}

symbol_record* symbol_table::find(std::string_view name) const {
    // Before create there is no index to probe, and a shift by 64 would be undefined.
    if (index_.empty()) return nullptr;
    name = cut_name(name);
    if (symbol_record* reg = register_record(name)) return reg;
    return index_[index_slot(name)];
}

void symbol_table::predefine_registers(bool case_sensitive) {
    const char prefixes[] = {'R', 'r'};
    for (int p = 0; p < (case_sensitive ? 2 : 1); ++p) {
        for (int n = 0; n < 16; ++n) {
            char name[4];
            int length = std::snprintf(name, sizeof name, "%c%d", prefixes[p], n);
            symbol_record* r =
                find_or_enter(std::string_view(name, length), n, sym_defined | sym_predefined);
            // Set again because find_or_enter ignores both arguments when the name already exists.
            r->value = static_cast<uint16_t>(n);
            r->flags = sym_defined | sym_predefined;
            registers_[p][n] = r;
        }
    }
}

void symbol_table::prepare_pass(bool make_externals) {
    for (symbol_record* r = head_; r; r = r->next) {
        if (r->has(sym_predefined)) continue;
        if (make_externals && r->has(sym_referenced) && !r->has(sym_defined))
            r->flags |= sym_external_reference;
        if (r->has(sym_external_reference)) {
            // With make_externals, flags 0x0002 become 0x000A above and 0x000B here: an external
            // counts as defined, with an empty reference chain at the start of the pass.
            r->value = 0;
            r->flags = static_cast<uint16_t>((r->flags | sym_defined) & ~sym_relocatable);
        }
        // A multiply defined symbol loses its SET mark but stays defined, so a later definition in
        // the pass still meets a defined name.
        if (r->has(sym_multiply_defined))
            r->flags &= static_cast<uint16_t>(~sym_set);
        else if (r->has(sym_set))
            r->flags &= static_cast<uint16_t>(~sym_defined);
        // Like a SET symbol, an XOP name is defined again by its DXOP line in every pass.
        if (r->has(sym_xop_name)) r->flags &= static_cast<uint16_t>(~sym_defined);
    }
}

}  // namespace kestrel
