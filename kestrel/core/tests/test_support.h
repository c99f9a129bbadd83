// Helpers for the core tests: a run object set up on one source line, a console and a listing
// sink that record what they receive, and scratch directories for source files.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/sinks.h"

namespace kestrel::testing {

class recording_console : public console_sink {
  public:
    void write(std::string_view text) override { output.append(text); }
    void write_error(std::string_view text) override { errors.append(text); }
    std::string output;
    std::string errors;
};

struct listed_line {
    uint16_t number;
    char tag;
    uint16_t flags;
    std::string text;
    uint16_t previous_error_line;
    char previous_error_tag;
    bool no_location;
    uint16_t location;
};

struct listed_symbol {
    uint16_t value;
    uint16_t flags;
    uint16_t definition_line;
};

// Keeps the listing text ("\n" for every line end) and every finished source line.
class recording_listing : public listing_sink {
  public:
    void start_pass(assembler_run& run) override {
        ++passes_started;
        text_out.clear();
        lines.clear();
        date = run.date_text;
        time = run.time_text;
    }
    void newline(assembler_run&) override { text_out += '\n'; }
    void text(assembler_run&, std::string_view t) override { text_out.append(t); }
    void new_page(assembler_run&) override { text_out += "<page>"; }
    void set_heading(assembler_run&, heading_kind) override {}
    void source_line(assembler_run& run) override;
    void count_reference(assembler_run&, symbol_record& s) override {
        references.push_back(s.name);
    }
    void pass_one_finished(assembler_run&) override { ++pass_one_calls; }
    // Keeps every symbol of the table as it stands at the end of the run.
    void end_of_run(assembler_run& run) override;

    std::string text_out;
    std::vector<listed_line> lines;
    std::vector<std::string> references;
    std::map<std::string, listed_symbol> symbols;
    std::string date, time;
    int passes_started = 0;
    int pass_one_calls = 0;
};

// A run on one line of text, with a symbol table of table_size, in the given pass.
struct line_fixture {
    explicit line_fixture(int table_size = 2000, options opts = {});
    // Makes text the current line with the scan position before its first character.
    void set_line(const std::string& text);
    // set_line, then next_char: the first character is current.
    void start_at(const std::string& text);

    recording_console console;
    recording_listing listing;
    assembler_run run;
};

// A run reading the main file at path from its start, in the given pass.
struct source_fixture : line_fixture {
    source_fixture(const std::string& path, int pass, options opts = {});
    ~source_fixture();
};

// A fresh directory under the system temp folder, removed at the end of the test.
class scratch_dir {
  public:
    scratch_dir();
    ~scratch_dir();
    std::filesystem::path path;
    // Writes bytes to a file in the directory and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;
};

}  // namespace kestrel::testing
