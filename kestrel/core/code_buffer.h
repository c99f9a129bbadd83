// The per-line code buffer: every byte and word a statement generates is collected here, with
// a relocation mark per word, before the listing and the object writer take it at line end.
// An open half word (a high byte whose low byte is still missing) carries over to the next line.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kestrel {

// A line generates at most this many words (twice as many bytes).
constexpr int max_line_words = 64;

struct code_word {
    uint16_t value = 0;
    bool relocatable = false;  // relative to the load address of the module
};

class code_buffer {
  public:
    // Start of a pass: nothing collected, no half word, no load address pending.
    void reset();

    // Start of a line: the complete words of the previous line are gone; an open half word
    // stays as word 0 and is marked as carried.
    void start_line();

    // Places one byte in an absolute word. Returns false, placing nothing, when the line
    // already holds max_line_words words and no half word is open.
    bool place_byte(uint8_t byte);

    // Places a whole word; the half word must be closed. Returns false when the line is full.
    bool place_word(uint16_t value, bool relocatable);

    // Complete words of the line, in order (a carried word first).
    std::span<const code_word> words() const { return {words_.data(), count_}; }
    bool half_open() const { return half_open_; }
    // The open half word (high byte placed), valid while half_open().
    code_word open_word() const { return words_[count_]; }
    // Word 0 (complete or still open) was begun on the previous line.
    bool carried() const { return carried_; }
    // Bytes placed by this line, pad bytes of a load address excluded.
    uint16_t line_bytes() const { return line_bytes_; }

    // A new load address (after AORG, RORG, BSS or the program-start record) must be started
    // before the next generated code.
    void set_load_address_pending() { pending_ = true; }
    bool load_address_pending() const { return pending_; }

    // First step of a load-address change: closes an open half word with a zero low byte.
    // The caller then takes words() (the object writer writes them as data fields).
    void complete_half_word();

    // Second step: drops the complete words, clears the pending flag, and starts the new load
    // address at `location`. An odd location gets a zero high byte so that the next byte lands
    // in the low half of an even word. Returns the (even) load address.
    uint16_t start_load_address(uint16_t location);

  private:
    std::array<code_word, max_line_words> words_{};
    size_t count_ = 0;
    bool half_open_ = false;
    bool carried_ = false;
    bool pending_ = false;
    uint16_t line_bytes_ = 0;
};

}  // namespace kestrel
