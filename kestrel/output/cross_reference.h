// The cross-reference: the reference store (every line that uses a symbol,
// counted in pass 1 and filled in pass 2) and the cross-reference listing with
// each symbol's value, type, defining line and referring lines.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace kestrel {

struct assembler_run;
struct symbol_record;
class listing_writer;

class reference_store {
  public:
    // One use of a symbol: counted in pass 1, stored with its line in pass 2.
    void count(assembler_run& run, symbol_record& symbol);
    // After pass 1: room for every counted reference, or the cross-reference goes off.
    void allocate(assembler_run& run);

  private:
    // References counted in pass 1 per symbol: pass 2 stores no more than that.
    std::unordered_map<const symbol_record*, uint16_t> counted_;
    // More references than the 16-bit total holds: no room for the store.
    bool too_many_ = false;
};

// The listing on pages headed "SYMBOL VALUE  DEFN   REFERENCES".
void list_cross_reference(assembler_run& run, listing_writer& listing);

}  // namespace kestrel
