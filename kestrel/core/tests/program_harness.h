// Test support: assembles a whole source text through run_assembler (both passes, no listing or
// object writer) and records every source line of the last pass with its location, code words
// and error letters.
#pragma once

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver.h"
#include "error_flags.h"
#include "statement_harness.h"

namespace kestrel {

struct listed_line {
    std::string source;
    uint16_t location = 0;
    std::string code;   // complete words, then an open half word as "XX.."
    std::string flags;  // error letters
};

class recording_listing : public listing_sink {
  public:
    void start_pass(assembler_run&) override { lines.clear(); }
    void newline(assembler_run&) override {}
    void text(assembler_run&, std::string_view) override {}
    void new_page(assembler_run&) override {}
    void set_heading(assembler_run&, heading_kind) override {}
    void source_line(assembler_run& run) override {
        listed_line line;
        line.source = run.line.text;
        line.location = run.loc.line_location;
        statement_harness::describe(run, line.code, line.flags);
        lines.push_back(line);
    }
    void count_reference(assembler_run&, symbol_record&) override {}
    void pass_one_finished(assembler_run&) override {}
    void end_of_run(assembler_run&) override {}

    std::vector<listed_line> lines;
};

// Writes `source` to a fresh PROG.ASM in a temporary folder and assembles it.
inline std::vector<listed_line> assemble_program(const std::string& source,
                                                 std::vector<std::string> options = {}) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kestrel_ops_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "PROG.ASM") << source;
    recording_listing listing;
    silent_console console;
    // A relative name: an argument starting with "/" would be read as options.
    std::vector<std::string> args{fs::relative(dir / "PROG").string()};
    args.insert(args.end(), options.begin(), options.end());
    run_assembler(args, run_environment{}, console, output_sinks{&listing, nullptr, nullptr});
    fs::remove_all(dir);
    return listing.lines;
}

}  // namespace kestrel
