#include "kestrel/output/object_writer.h"

#include <cstring>

#include "kestrel/core/symbol_table.h"
#include "kestrel/output/object_format.h"
#include "kestrel/output/output_file.h"
#include "kestrel/output/text_format.h"

namespace kestrel {

namespace format = object_format;

symbol_tag_choice choose_symbol_tag(uint16_t flags, bool local_symbols) {
    const bool relocatable = (flags & sym_relocatable) != 0;
    const bool definition = (flags & sym_external_definition) != 0;
    const bool reference = (flags & sym_external_reference) != 0;
    if (definition && reference) return {symbol_tag_result::invalid_flags, 0};
    // A name declared by DEF that no line defined has no value to export (its DEF line has
    // flag U); it is written like any other undefined symbol.
    if (definition && (flags & sym_defined) != 0) {
        return {symbol_tag_result::field,
                relocatable ? format::tag_definition_relocatable : format::tag_definition_absolute};
    }
    if (reference) {
        return {symbol_tag_result::field,
                relocatable ? format::tag_reference_relocatable : format::tag_reference_absolute};
    }
    if (!local_symbols || (flags & (sym_module_name | sym_xop_name | sym_predefined)) != 0)
        return {symbol_tag_result::none, 0};
    return {symbol_tag_result::field,
            relocatable ? format::tag_local_relocatable : format::tag_local_absolute};
}

void object_writer::attach(FILE* file, bool compressed, bool k_tag) {
    flush();
    file_ = file;
    compressed_ = compressed;
    k_tag_ = k_tag && !compressed;
    clear_record();
    sequence_ = 0;
}

void object_writer::clear_record() {
    column_ = 0;
    checksum_ = 0;
}

void object_writer::start_module(uint16_t program_length, const char* module_name) {
    flush();
    restart_output_file(file_);
    clear_record();
    sequence_ = 0;
    const char tag = compressed_ ? format::tag_start_compressed
                                 : (k_tag_ ? format::tag_start_k : format::tag_start);
    put_field(tag, program_length);
    put_name(module_name, format::module_name_width);
}

void object_writer::write_field(char tag, uint16_t word) {
    if (column_ >= format::last_word_field_start) end_record();
    put_field(tag, word);
}

// Every code word of the object file passes here.
void object_writer::write_code_words(const uint16_t* words, const bool* relocatable, int count) {
    for (int i = 0; i < count; ++i) {
        write_field(relocatable[i] ? format::tag_data_relocatable : format::tag_data_absolute,
                    words[i]);
    }
}

void object_writer::write_symbol_field(char tag, uint16_t word, const char* name) {
    if (column_ >= format::last_name_field_start) end_record();
    put_field(tag, word);
    put_name(name, format::symbol_name_width);
}

// The record end, made in place: the blanks are stored as one block of the most there can be
// and the record takes only those it needs.
void object_writer::end_record() {
    static_assert(record_room >= format::last_start_field_end + 1 + format::field_width +
                                     format::record_pad_column);
    char* const start = record_ + held_;
    char* out = start;
    if (!compressed_) {
        checksum_ = static_cast<uint16_t>(checksum_ + format::tag_checksum);
        *out++ = format::tag_checksum;
        // Sum of the record's characters plus this word is 0 modulo 65536.
        out += format_hex_word(static_cast<uint16_t>(0 - checksum_), out);
    }
    *out++ = format::tag_record_end;
    std::memset(out, ' ', format::record_pad_column);
    out += format::record_end_blanks(column_);
    out += format_zero_padded(sequence_, format::sequence_min_digits, out);
    *out++ = '\n';
    if (file_ != nullptr) held_ += static_cast<int>(out - start);
    // Room for the next record as a whole, so that it is composed in place.
    if (held_ > record_capacity - record_room) flush();
    ++sequence_;
    clear_record();
}

void object_writer::write_module_line(const char* module_name, const std::tm& now) {
    if (file_ == nullptr) return;
    flush();
    char line[160];
    snprintf(line, sizeof line, format::closing_line_format, module_name,
             static_cast<unsigned>(now.tm_mon + 1), static_cast<unsigned>(now.tm_mday),
             static_cast<unsigned>((now.tm_year + 1900) % 100), static_cast<unsigned>(now.tm_hour),
             static_cast<unsigned>(now.tm_min), static_cast<unsigned>(now.tm_sec),
             format::banner_lead_blanks, "", version_text, format::banner_trail_blanks, "",
             static_cast<unsigned>(sequence_));
    put_text(file_, line);
}

void object_writer::flush() {
    if (held_ != 0 && file_ != nullptr) fwrite(record_, 1, static_cast<size_t>(held_), file_);
    held_ = 0;
}

// Every field of a record passes here. The checksum adds the character codes of the text
// form: the tag and the word's four digits (their sums by byte from hex_digit_pairs). The
// compressed form, which writes no checksum, adds the raw bytes.
void object_writer::put_field(char tag, uint16_t word) {
    char* const out = record_ + held_;
    const unsigned high = word >> 8, low = word & 0xFF;
    out[0] = tag;
    unsigned sum = checksum_ + static_cast<unsigned char>(tag);
    int length;
    if (compressed_) {
        out[1] = static_cast<char>(high);
        out[2] = static_cast<char>(low);
        sum += high + low;
        length = 3;
    } else {
        format_hex_word(word, out + 1);
        sum += hex_digit_pairs.sums[high] + hex_digit_pairs.sums[low];
        length = format::field_width;
    }
    checksum_ = static_cast<uint16_t>(sum);
    column_ += format::field_width;
    if (file_ != nullptr) held_ += length;
}

void object_writer::put_name(const char* name, int width) {
    char* const out = record_ + held_;
    format_padded(name, width, out);
    unsigned sum = checksum_;
    for (int i = 0; i < width; ++i) sum += static_cast<unsigned char>(out[i]);
    checksum_ = static_cast<uint16_t>(sum);
    column_ += width;
    if (file_ != nullptr) held_ += width;
}

}  // namespace kestrel
