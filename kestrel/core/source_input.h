// Source input: reading and cleaning source lines from the main file and the nested COPY files,
// line numbers and file tags, the PATH search for COPY files and the file table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kestrel {

struct assembler_run;

// Reads and cleans the next source line into run.line; false at the end of the source. With E
// the line comes through the line layer (macro_layer.h).
bool read_line(assembler_run& run);

// The next line of the source files themselves, without the line layer.
bool read_source_line(assembler_run& run);

// Cleans raw bytes (up to a line feed, carriage return or NUL) into printable text: tabs to the
// next multiple of 8, other control and high codes dropped. out holds out_size bytes with NUL.
// Returns the length of the text (the characters before the NUL).
std::size_t clean_line(const char* raw, std::size_t raw_length, char* out, std::size_t out_size);

// Opens a source file for reading; nullptr when it cannot be opened or is no regular file (a
// directory, device, FIFO or socket, which the host may let fopen open or wait on).
std::FILE* open_source_text(const char* name);

// Opens a COPY file (as named, else in the current directory and the PATH directories) and
// makes it the current file. Returns 0 on success or flag_file.
uint16_t open_copy_file(assembler_run& run, std::string_view name);

// With E: the file name of a COPY or BCOPY operand at `operand`, quoted ("name" or 'name') or
// not, "\\" read as "/", a device prefix such as DSK1. dropped; at most `room` characters into
// `name`. Returns its length.
std::size_t extended_file_name(const char* operand, char* name, std::size_t room);

// With E: opens a file named by a COPY or BCOPY line: as written, then in upper and in lower
// case, in the including file's folder first, then where the dialect looks. `opened` gets the
// path that was opened.
std::FILE* open_named_file(const assembler_run& run, std::string_view name, std::string& opened);

// With E, COPY names are looked for first in the folder of the file that names them: the main
// file's folder, taken from its path.
void set_main_directory(assembler_run& run);

// Closes every open COPY file and makes the main file current again.
void close_copy_files(assembler_run& run);

// Writes the file table to the listing (statistics block), if it is not empty.
void write_file_table(assembler_run& run);

}  // namespace kestrel
