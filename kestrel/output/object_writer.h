// Object file records: tagged fields collected into records closed by a checksum, the end tag
// and a sequence number, and the end-of-module line (layout in object_format.h). Writes the
// text form, or with `compressed` words as two raw bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace kestrel {

// What a symbol record becomes in the object file.
enum class symbol_tag_result { none, field, invalid_flags };

struct symbol_tag_choice {
    symbol_tag_result result;
    char tag;
};

// `flags` are symbol_record flags. Tag 5/6 for definitions of defined names, 3/4 for
// references, G/H for local symbols when `local_symbols` is on (also a DEF name that is not
// defined); a symbol both defined and referenced is invalid.
symbol_tag_choice choose_symbol_tag(uint16_t flags, bool local_symbols);

class object_writer {
  public:
    // A writer without a file writes nothing (pass 1, or no object file open). What the writer
    // held for the previous file is written out first.
    void attach(FILE* file, bool compressed, bool k_tag);
    FILE* file() const { return file_; }
    bool compressed() const { return compressed_; }

    // Start of an output pass: empties the file and writes the program-start field.
    void start_module(uint16_t program_length, const char* module_name);
    // A tag with its word; ends the current record first when the field would not fit.
    void write_field(char tag, uint16_t word);
    // The code words of a line: tag C for a relocatable word, B for an absolute one.
    void write_code_words(const uint16_t* words, const bool* relocatable, int count);
    // A tag, its word and a name cut or padded to 6 characters.
    void write_symbol_field(char tag, uint16_t word, const char* name);
    // Closes the current record: checksum (text form), end tag, blanks, sequence number.
    // Closed records are held and written out together by flush.
    void end_record();
    // The closing line with module name, date, time and the next sequence number.
    void write_module_line(const char* module_name, const std::tm& now);
    // Writes out the records and the part of the record not written yet. They are held and
    // written with one call when the buffer is full; whoever writes to the stream itself, or
    // looks at the file, calls this first.
    void flush();

    uint16_t sequence() const { return sequence_; }
    int column() const { return column_; }

  private:
    // A tag and its word, and a name, made in place in the record with their checksum.
    void put_field(char tag, uint16_t word);
    void put_name(const char* name, int width);
    void clear_record();

    // Closed records and the record being composed. A record starts only with record_room
    // bytes free behind it (end_record flushes to keep it so), enough for the longest record
    // and the blanks its end stores as one block: no field needs a check of its own.
    static constexpr int record_capacity = 8192;
    static constexpr int record_room = 160;
    char record_[record_capacity];
    int held_ = 0;

    FILE* file_ = nullptr;
    bool compressed_ = false;
    bool k_tag_ = false;
    int column_ = 0;
    uint16_t checksum_ = 0;
    uint16_t sequence_ = 0;
};

}  // namespace kestrel
