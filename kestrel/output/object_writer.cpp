#include "object_writer.h"

#include <cstring>

#include "output_file.h"
#include "symbol_table.h"
#include "text_format.h"
#include "version.h"

namespace kestrel {

namespace {

// Fields that would end beyond these columns go into the next record.
constexpr int last_word_field_start = 59;
constexpr int last_name_field_start = 53;
// Blanks pad a record while its column count is below this.
constexpr int record_pad_column = 72;
constexpr int field_width = 5;
constexpr int symbol_name_width = 6;
constexpr int module_name_width = 8;
constexpr char compressed_start_tag = 0x01;

}  // namespace

symbol_tag_choice choose_symbol_tag(uint16_t flags, bool local_symbols) {
    const bool relocatable = (flags & sym_relocatable) != 0;
    const bool definition = (flags & sym_external_definition) != 0;
    const bool reference = (flags & sym_external_reference) != 0;
    if (definition && reference) return {symbol_tag_result::invalid_flags, 0};
    if (definition) return {symbol_tag_result::field, relocatable ? '5' : '6'};
    if (reference) return {symbol_tag_result::field, relocatable ? '3' : '4'};
    if (!local_symbols || (flags & (sym_module_name | sym_xop_name | sym_predefined)) != 0)
        return {symbol_tag_result::none, 0};
    return {symbol_tag_result::field, relocatable ? 'G' : 'H'};
}

void object_writer::attach(FILE* file, bool compressed, bool k_tag) {
    flush();
    file_ = file;
    compressed_ = compressed;
    k_tag_ = k_tag && !compressed;
    column_ = 0;
    checksum_ = 0;
    sequence_ = 0;
}

void object_writer::start_module(uint16_t program_length, const char* module_name) {
    flush();
    restart_output_file(file_);
    column_ = 0;
    checksum_ = 0;
    sequence_ = 0;
    char tag = compressed_ ? compressed_start_tag : (k_tag_ ? 'K' : '0');
    put_char(tag);
    put_word(program_length);
    put_name(module_name, module_name_width);
    column_ += field_width + module_name_width;
}

void object_writer::write_field(char tag, uint16_t word) {
    if (column_ >= last_word_field_start) end_record();
    column_ += field_width;
    if (write_text_field(tag, word)) return;
    put_char(tag);
    put_word(word);
}

// Every code word of the object file passes here. In text form each field is made in place in
// the record, its checksum taken from the digit sums of the word's two bytes. The words of
// nearly every line fit the record being composed and the buffer: they are made without a check
// or a call per word.
void object_writer::write_code_words(const uint16_t* words, const bool* relocatable, int count) {
    if (!compressed_ && file_ != nullptr &&
        column_ + field_width * (count - 1) < last_word_field_start &&
        held_ + field_width * count <= record_capacity) {
        put_code_fields(words, relocatable, count);
        return;
    }
    write_code_words_one_by_one(words, relocatable, count);
}

void object_writer::put_code_fields(const uint16_t* words, const bool* relocatable, int count) {
    char* field = record_ + held_;
    unsigned sum = checksum_;
    for (int i = 0; i < count; ++i, field += field_width) {
        const char tag = relocatable[i] ? 'C' : 'B';
        field[0] = tag;
        format_hex_word(words[i], field + 1);
        sum += static_cast<unsigned char>(tag) + hex_digit_pairs.sums[words[i] >> 8] +
               hex_digit_pairs.sums[words[i] & 0xFF];
    }
    checksum_ = static_cast<uint16_t>(sum);
    column_ += field_width * count;
    held_ += field_width * count;
}

// Words that may end the record or fill the buffer on the way, and the compressed form.
void object_writer::write_code_words_one_by_one(const uint16_t* words, const bool* relocatable,
                                                int count) {
    if (compressed_ || file_ == nullptr) {
        for (int i = 0; i < count; ++i) write_field(relocatable[i] ? 'C' : 'B', words[i]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (column_ >= last_word_field_start) end_record();
        if (held_ > record_capacity - field_width) flush();
        column_ += field_width;
        const char tag = relocatable[i] ? 'C' : 'B';
        char* field = record_ + held_;
        field[0] = tag;
        format_hex_word(words[i], field + 1);
        held_ += field_width;
        checksum_ = static_cast<uint16_t>(checksum_ + static_cast<unsigned char>(tag) +
                                          hex_digit_pairs.sums[words[i] >> 8] +
                                          hex_digit_pairs.sums[words[i] & 0xFF]);
    }
}

// A text field made in place in the record, as above. False for the compressed form, or when
// the buffer is full.
bool object_writer::write_text_field(char tag, uint16_t word) {
    if (compressed_ || held_ > record_capacity - field_width) return false;
    char* field = record_ + held_;
    field[0] = tag;
    format_hex_word(word, field + 1);
    const unsigned sum = static_cast<unsigned char>(tag) + hex_digit_pairs.sums[word >> 8] +
                         hex_digit_pairs.sums[word & 0xFF];
    checksum_ = static_cast<uint16_t>(checksum_ + sum);
    if (file_ != nullptr) held_ += field_width;
    return true;
}

void object_writer::write_symbol_field(char tag, uint16_t word, const char* name) {
    if (column_ >= last_name_field_start) end_record();
    write_field(tag, word);
    put_name(name, symbol_name_width);
    column_ += symbol_name_width;
}

void object_writer::end_record() {
    if (!compressed_ && file_ != nullptr && held_ <= record_capacity - record_room) {
        close_text_record();
        return;
    }
    if (!compressed_) {
        put_char('7');
        // Sum of the record's characters plus this word is 0 modulo 65536.
        put_word(static_cast<uint16_t>(0 - checksum_));
    }
    put_char('F');
    column_ += field_width;
    if (file_ != nullptr) {
        for (; column_ < record_pad_column; ++column_) record_[held_++] = ' ';
        held_ += format_zero_padded(sequence_, 4, record_ + held_);
        record_[held_++] = '\n';
        // Room for the next record as a whole, so that it is composed in place.
        if (held_ > record_capacity - record_room) flush();
    }
    ++sequence_;
    column_ = 0;
    checksum_ = 0;
}

// The record end of the text form made in place when the buffer has room for it (as it has
// after every record end): the same characters as put_char and put_word give, the blanks
// stored as one block of the most there can be, the record then taking only those it needs.
void object_writer::close_text_record() {
    static_assert(record_room >= 2 * field_width + record_pad_column + 4 + 1);
    char* const start = record_ + held_;
    char* out = start;
    checksum_ = static_cast<uint16_t>(checksum_ + '7');
    *out++ = '7';
    out += format_hex_word(static_cast<uint16_t>(0 - checksum_), out);
    *out++ = 'F';
    column_ += field_width;
    std::memset(out, ' ', record_pad_column);
    if (column_ < record_pad_column) out += record_pad_column - column_;
    out += format_zero_padded(sequence_, 4, out);
    *out++ = '\n';
    held_ += static_cast<int>(out - start);
    // Room for the next record as a whole, so that it is composed in place.
    if (held_ > record_capacity - record_room) flush();
    ++sequence_;
    column_ = 0;
    checksum_ = 0;
}

void object_writer::write_module_line(const char* module_name, const std::tm& now) {
    if (file_ == nullptr) return;
    flush();
    char line[160];
    snprintf(line, sizeof line, ":      %-8s  %02u-%02u-%02u  %02u:%02u:%02u    %s%25s%04u\n",
             module_name, static_cast<unsigned>(now.tm_mon + 1), static_cast<unsigned>(now.tm_mday),
             static_cast<unsigned>((now.tm_year + 1900) % 100), static_cast<unsigned>(now.tm_hour),
             static_cast<unsigned>(now.tm_min), static_cast<unsigned>(now.tm_sec), version_text, "",
             static_cast<unsigned>(sequence_));
    put_text(file_, line);
}

void object_writer::flush() {
    if (held_ != 0 && file_ != nullptr) fwrite(record_, 1, static_cast<size_t>(held_), file_);
    held_ = 0;
}

// Every character of a record passes here: a store into the record being composed.
void object_writer::put_char(char c) {
    checksum_ = static_cast<uint16_t>(checksum_ + static_cast<unsigned char>(c));
    if (file_ == nullptr) return;
    if (held_ == record_capacity) flush();
    record_[held_++] = c;
}

void object_writer::put_word(uint16_t word) {
    if (compressed_) {
        put_char(static_cast<char>(word >> 8));
        put_char(static_cast<char>(word & 0xFF));
        return;
    }
    if (file_ == nullptr || held_ > record_capacity - 4) {
        char digits[4];
        format_hex_word(word, digits);
        for (char digit : digits) put_char(digit);
        return;
    }
    format_hex_word(word, record_ + held_);
    held_ += 4;
    checksum_ = static_cast<uint16_t>(checksum_ + hex_digit_pairs.sums[word >> 8] +
                                      hex_digit_pairs.sums[word & 0xFF]);
}

void object_writer::put_name(const char* name, int width) {
    char padded[module_name_width];
    format_padded(name, width, padded);
    for (int i = 0; i < width; ++i) put_char(padded[i]);
}

}  // namespace kestrel
