// The symbol table: one open-addressing hash table of T + 1 slots (CRC-16/KERMIT hash, linear
// probing with wrap), records chained newest first in one list, and the statistics the listing
// prints (symbol count, clash count, symbol memory). A second index of the same records, by a
// quicker hash, finds known names for the scanner.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace kestrel {

enum symbol_flag : uint16_t {
    sym_defined = 0x0001,              // has a value in this pass
    sym_referenced = 0x0002,           // used in an expression
    sym_external_definition = 0x0004,  // DEF (or an MDEX "*" label)
    sym_external_reference = 0x0008,   // REF; value is the reference chain head
    sym_relocatable = 0x0010,
    sym_has_value = 0x0020,    // defined by a label, EQU or SET
    sym_module_name = 0x0040,  // label of IDT
    sym_xop_name = 0x0080,     // defined by DXOP
    sym_predefined = 0x0100,   // R0-R15 (and r0-r15 with C)
    sym_set = 0x0400,          // SET symbol, redefinable
    sym_multiply_defined = 0x8000,
};

inline constexpr int max_name_length = 32;

struct symbol_record {
    symbol_record* next = nullptr;  // symbol list, newest first until sorted
    uint16_t flags = 0;
    uint16_t value = 0;
    uint16_t definition_line = 0;
    char definition_tag = ' ';
    uint16_t reference_count = 0;
    uint16_t reference_start = 0;
    uint16_t home_slot = 0;
    uint8_t name_length = 0;
    char name[max_name_length + 1] = {};

    std::string_view name_view() const { return std::string_view(name, name_length); }
    bool has(uint16_t flag) const { return (flags & flag) != 0; }
};

// CRC-16/KERMIT of the name's bytes (check value of "123456789" is 0x2189).
uint16_t symbol_hash(std::string_view name);

class symbol_table {
  public:
    // Allocates table_size + 1 empty slots; fatal "Not enough memory for symbol table".
    void create(int table_size);

    // Slot the hash gives for a name: |(int16)(crc << 3)| mod (T + 1).
    uint16_t home_slot(std::string_view name) const;

    // Record of the name, made with value and flags when new. Fatal "Symbol table overflow"
    // when T symbols exist (checked on every call, also for a known name).
    symbol_record* find_or_enter(std::string_view name, uint16_t value, uint16_t flags);

    // find_or_enter(name, 0, 0) for a name of at most max_name_length characters that zero
    // bytes follow up to the next multiple of eight (the scanner's buffer). Inline: a known name,
    // found in the quick index and compared a word at a time, is nearly every symbol use.
    symbol_record* find_or_enter_padded(const char* name, int length) {
        return find_or_enter_indexed(name, length, 0, 0);
    }

    // The record predefine_registers made for R0-R15 (prefix 0) or r0-r15 (prefix 1), or
    // nullptr: what find_or_enter gives for the name, without a lookup. Without case sensitivity
    // the r0-r15 records are the R0-R15 ones, as the names fold to them. A full table has no such
    // records any more: the caller's lookup of the name then ends the run as find_or_enter does.
    symbol_record* predefined_register(int prefix, int number) const {
        return registers_[prefix][number];
    }

    // Record of the name or nullptr; never makes a record.
    symbol_record* find(std::string_view name) const;

    // Pass 1 only: R0-R15 (and r0-r15 when case_sensitive), defined + predefined.
    void predefine_registers(bool case_sensitive);

    // Start of every pass. make_externals: UDEF was given or MDEX mode is on.
    void prepare_pass(bool make_externals);

    symbol_record* list_head() const { return head_; }
    void set_list_head(symbol_record* head) { head_ = head; }  // after sorting the list

    int table_size() const { return table_size_; }  // T
    int slot_count() const { return table_size_ + 1; }
    const symbol_record* slot(int index) const { return slots_[index].get(); }
    int symbol_count() const { return symbol_count_; }
    int clash_count() const { return clash_count_; }
    long memory_bytes() const { return memory_bytes_; }

  private:
    static uint64_t load_word(const char* bytes) {
        uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    // The first index slot of a padded name: a multiplicative hash of its words, much quicker
    // than the table's CRC and remainder. Which byte order the words have does not matter.
    std::size_t index_home(const char* padded, int length) const {
        uint64_t h = static_cast<uint64_t>(length);
        for (int i = 0; i < length; i += 8) h = (h ^ load_word(padded + i)) * 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>(h >> index_shift_);
    }
    // A record's name is zero after its characters, like a padded name.
    static bool same_padded_name(const symbol_record& record, const char* padded, int length) {
        if (record.name_length != length) return false;
        for (int i = 0; i < length; i += 8)
            if (load_word(record.name + i) != load_word(padded + i)) return false;
        return true;
    }
    // Every record is in the index, so a name the index does not hold is a new one.
    symbol_record* find_or_enter_indexed(const char* padded, int length, uint16_t value,
                                         uint16_t flags) {
        if (symbol_count_ >= table_size_) overflow_exit();
        for (std::size_t i = index_home(padded, length);; i = (i + 1) & (index_.size() - 1)) {
            symbol_record* record = index_[i];
            if (!record) return enter(std::string_view(padded, length), i, value, flags);
            if (same_padded_name(*record, padded, length)) return record;
        }
    }
    [[noreturn]] static void overflow_exit();
    void forget_registers_when_full();
    int probe(std::string_view name, uint16_t home) const;
    // Makes the record of a new name, in the table and at the free index slot.
    symbol_record* enter(std::string_view name, std::size_t index_slot, uint16_t value,
                         uint16_t flags);

    std::vector<std::unique_ptr<symbol_record>> slots_;  // owns the records
    // The quick index: a power of two of slots, at least twice T, so always less than half full.
    std::vector<symbol_record*> index_;
    int index_shift_ = 64;                                       // 64 - log2 of the index size
    std::array<std::array<symbol_record*, 16>, 2> registers_{};  // R0-R15, r0-r15
    symbol_record* head_ = nullptr;
    int table_size_ = 0;
    uint32_t slot_reciprocal_ = 0;  // 2^32 / (T + 1) rounded up; 0: divide instead
    uint16_t symbol_count_ = 0;
    uint16_t clash_count_ = 0;
    long memory_bytes_ = 0;
};

}  // namespace kestrel
