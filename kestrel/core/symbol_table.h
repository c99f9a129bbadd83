// The symbol table: one open-addressing hash table of T + 1 slots (CRC-16/KERMIT hash, linear
// probing with wrap), records chained newest first in one list, and the statistics the listing
// prints (symbol count, clash count, symbol memory). Names are found through an index of the
// same records by a quicker hash; the table's slots decide the statistics and the hash dump.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    symbol_record* find_or_enter(std::string_view name, uint16_t value, uint16_t flags) {
        if (symbol_count_ >= table_size_) overflow_exit();
        if (symbol_record* reg = register_record(name)) return reg;
        return find_or_enter_other(name, value, flags);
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
    [[noreturn]] static void overflow_exit();
    // The index slot that holds the name, or the free one where it would go.
    std::size_t index_slot(std::string_view name) const;
    // R0-R15, and r0-r15 when case matters, are most of the names in code: their records are
    // kept at hand. A lower-case name finds no record here when case does not matter (the
    // scanner folds names then), so that the index decides as for any other name.
    symbol_record* register_record(std::string_view name) const {
        if (name.size() < 2 || name.size() > 3 || (name[0] != 'R' && name[0] != 'r'))
            return nullptr;
        unsigned number = static_cast<unsigned char>(name[1]) - unsigned{'0'};
        if (number > 9) return nullptr;
        if (name.size() == 3) {
            const unsigned second = static_cast<unsigned char>(name[2]) - unsigned{'0'};
            if (number != 1 || second > 5) return nullptr;
            number = 10 + second;
        }
        return registers_[name[0] == 'r' ? 1 : 0][number];
    }
    // find_or_enter of a name that is no predefined register.
    symbol_record* find_or_enter_other(std::string_view name, uint16_t value, uint16_t flags);

    std::vector<std::unique_ptr<symbol_record>> slots_;          // owns the records
    std::vector<symbol_record*> index_;                          // the same records, by index_slot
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
