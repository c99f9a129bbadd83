#include "symbol_table.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <new>

#include "fatal_error.h"

namespace kestrel {

namespace {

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
        slots_.clear();
        slots_.resize(static_cast<std::size_t>(table_size) + 1);
    } catch (const std::bad_alloc&) {
        fatal_exit("Not enough memory for symbol table");
    }
    table_size_ = table_size;
    int index_bits = 4;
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
    slot_reciprocal_ =
        divisor < 65536 ? static_cast<uint32_t>(((uint64_t{1} << 32) + divisor - 1) / divisor) : 0;
    head_ = nullptr;
    symbol_count_ = 0;
    clash_count_ = 0;
    memory_bytes_ = 4L * (table_size + 1);
}

uint16_t symbol_table::home_slot(std::string_view name) const {
    auto shifted = static_cast<int16_t>(static_cast<uint16_t>(symbol_hash(cut_name(name)) << 3));
    int magnitude = shifted < 0 ? -static_cast<int>(shifted) : shifted;
    if (slot_reciprocal_ == 0) return static_cast<uint16_t>(magnitude % (table_size_ + 1));
    // magnitude mod (T + 1) by a multiplication: with the reciprocal rounded up to 32 bits
    // the quotient is exact for a dividend and a divisor below 65536.
    const auto quotient = static_cast<uint32_t>((uint64_t{slot_reciprocal_} * magnitude) >> 32);
    return static_cast<uint16_t>(magnitude - quotient * static_cast<uint32_t>(table_size_ + 1));
}

namespace {

// Names are a few characters long: an inline comparison is cheaper than a library call.
bool same_name(const symbol_record& record, std::string_view name) {
    if (record.name_length != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (record.name[i] != name[i]) return false;
    return true;
}

}  // namespace

// Slot holding the name, or the empty slot where the probe from home stopped.
int symbol_table::probe(std::string_view name, uint16_t home) const {
    int slot = home;
    while (slots_[slot] && !same_name(*slots_[slot], name))
        slot = slot == table_size_ ? 0 : slot + 1;
    return slot;
}

void symbol_table::overflow_exit() {
    fatal_exit("Symbol table overflow");
}

symbol_record* symbol_table::find_or_enter(std::string_view name, uint16_t value, uint16_t flags) {
    if (symbol_count_ >= table_size_) overflow_exit();
    name = cut_name(name);
    char padded[max_name_length + 8] = {};
    std::memcpy(padded, name.data(), name.size());
    return find_or_enter_indexed(padded, static_cast<int>(name.size()), value, flags);
}

symbol_record* symbol_table::enter(std::string_view name, std::size_t index_slot, uint16_t value,
                                   uint16_t flags) {
    uint16_t home = home_slot(name);
    int slot = probe(name, home);
    // The index holds every record, so the probe ends at a free slot; a record found here would
    // only be indexed.
    if (slots_[slot]) return index_[index_slot] = slots_[slot].get();

    if (slot != home) ++clash_count_;
    auto* record = new (std::nothrow) symbol_record;
    if (!record) fatal_exit("Not enough memory to allocate symbol record");
    slots_[slot].reset(record);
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
    forget_registers_when_full();
    return index_[index_slot] = record;
}

symbol_record* symbol_table::find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    name = cut_name(name);
    return slots_[probe(name, home_slot(name))].get();
}

void symbol_table::predefine_registers(bool case_sensitive) {
    const char prefixes[] = {'R', 'r'};
    for (int p = 0; p < (case_sensitive ? 2 : 1); ++p) {
        for (int n = 0; n < 16; ++n) {
            char name[4];
            int length = std::snprintf(name, sizeof name, "%c%d", prefixes[p], n);
            symbol_record* r =
                find_or_enter(std::string_view(name, length), n, sym_defined | sym_predefined);
            r->value = static_cast<uint16_t>(n);
            r->flags = sym_defined | sym_predefined;
            registers_[p][n] = r;
        }
    }
    // r0-r15 fold to R0-R15 when case does not matter: the scanner then takes either record list
    // by the case bit of the first character alone.
    if (!case_sensitive) registers_[1] = registers_[0];
    forget_registers_when_full();
}

// Every lookup in a full table ends the run, a register name's too: the register records are
// dropped, so that register names are looked up like any other name.
void symbol_table::forget_registers_when_full() {
    if (symbol_count_ >= table_size_) registers_ = {};
}

void symbol_table::prepare_pass(bool make_externals) {
    for (symbol_record* r = head_; r; r = r->next) {
        if (r->has(sym_predefined)) continue;
        if (make_externals && r->has(sym_referenced) && !r->has(sym_defined))
            r->flags |= sym_external_reference;
        if (r->has(sym_external_reference)) {
            r->value = 0;
            r->flags = static_cast<uint16_t>((r->flags | sym_defined) & ~sym_relocatable);
        }
        if (r->has(sym_multiply_defined))
            r->flags &= static_cast<uint16_t>(~sym_set);
        else if (r->has(sym_set))
            r->flags &= static_cast<uint16_t>(~sym_defined);
        // Like a SET symbol, an XOP name is defined again by its DXOP line in every pass.
        if (r->has(sym_xop_name)) r->flags &= static_cast<uint16_t>(~sym_defined);
    }
}

}  // namespace kestrel
