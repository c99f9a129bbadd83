#include "code_buffer.h"

namespace kestrel {

void code_buffer::reset() {
    *this = code_buffer();
}

void code_buffer::start_line() {
    if (half_open_) {
        words_[0] = words_[count_];
        carried_ = true;
    } else {
        carried_ = false;
    }
    count_ = 0;
    line_bytes_ = 0;
}

bool code_buffer::place_byte(uint8_t byte) {
    if (half_open_) {
        words_[count_].value |= byte;
        words_[count_].relocatable = false;
        ++count_;
        half_open_ = false;
    } else {
        if (count_ == words_.size()) return false;
        words_[count_] = code_word{static_cast<uint16_t>(byte << 8), false};
        half_open_ = true;
    }
    ++line_bytes_;
    return true;
}

bool code_buffer::place_word(uint16_t value, bool relocatable) {
    if (half_open_ || count_ == words_.size()) return false;
    words_[count_++] = code_word{value, relocatable};
    line_bytes_ += 2;
    return true;
}

void code_buffer::complete_half_word() {
    if (!half_open_) return;
    ++count_;
    half_open_ = false;
}

uint16_t code_buffer::start_load_address(uint16_t location) {
    count_ = 0;
    carried_ = false;
    pending_ = false;
    if (location & 1) {
        words_[0] = code_word{};
        half_open_ = true;
    }
    return static_cast<uint16_t>(location & 0xFFFE);
}

}  // namespace kestrel
