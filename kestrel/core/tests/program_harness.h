// Test support: assembles a whole source text through run_assembler (both passes, no listing or
// object writer) and records every source line of the last pass with its location, code words
// and error letters.
#pragma once

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrel/core/code_buffer.h"
#include "kestrel/core/driver.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/tests/statement_harness.h"

namespace kestrel {

struct assembled_line {
    std::string source;
    uint16_t location = 0;
    bool no_location = false;
    std::string code;   // complete words, then an open half word as "XX.."
    std::string flags;  // error letters
};

struct program_symbol {
    uint16_t value = 0;
    uint16_t flags = 0;
};

// What a run left behind: the lines of its last pass and the state at the end of the run.
struct program_result {
    std::vector<assembled_line> lines;
    std::map<std::string, program_symbol> symbols;
    std::string module_name;
    std::string title;
    bool entry_given = false;
    uint16_t entry_value = 0;
    bool cross_reference = false;
    bool local_symbols = false;
    int error_count = 0;
    std::string console;
};

class recording_listing : public listing_sink {
  public:
    void start_pass(assembler_run&) override { result.lines.clear(); }
    void newline(assembler_run&) override {}
    void text(assembler_run&, std::string_view) override {}
    void new_page(assembler_run&) override {}
    void set_heading(assembler_run&, heading_kind) override {}
    void source_line(assembler_run& run) override {
        assembled_line line;
        line.source = run.line.listed_apart ? run.line.listed : run.line.text;  // as listed
        line.location = run.loc.line_location;
        line.no_location = run.line.no_location;
        statement_harness::describe(run, line.code, line.flags);
        result.lines.push_back(line);
    }
    void count_reference(assembler_run&, symbol_record&) override {}
    void pass_one_finished(assembler_run&) override {}
    void end_of_run(assembler_run& run) override {
        for (symbol_record* s = run.symbols.list_head(); s; s = s->next) {
            result.symbols[s->name] = program_symbol{s->value, s->flags};
        }
        result.module_name = run.module_name;
        result.title = run.listing.title;
        result.entry_given = run.directives.entry_given;
        result.entry_value = run.directives.entry_value;
        result.cross_reference = run.opts.cross_reference;
        result.local_symbols = run.opts.local_symbols;
        result.error_count = run.error_count;
    }

    program_result result;
};

// Starts load addresses the way the object writer does in output passes (without writing), so
// that programs see the output-pass path of the code buffer while pass 1 takes its own.
class realigning_object : public object_sink {
  public:
    void start_pass(assembler_run& run) override { run.loc.load_address_pending = true; }
    void load_address(assembler_run& run) override {
        close_half_word(run.code);
        restart_at(run.code, run.loc.line_location);
        run.loc.load_address_pending = false;
    }
    void line_code(assembler_run& run) override {
        if (run.loc.load_address_pending) load_address(run);
    }
    void end_pass(assembler_run&) override {}
};

class keeping_console : public console_sink {
  public:
    void write(std::string_view text) override { output.append(text); }
    void write_error(std::string_view text) override { errors.append(text); }
    std::string output;
    std::string errors;
};

// Writes the files (name, text; a name may hold folders) into a fresh temporary folder and
// assembles there with the file argument `argument` (relative to the folder) and the options.
inline program_result run_program_files(const std::map<std::string, std::string>& files,
                                        const std::string& argument,
                                        std::vector<std::string> options = {}) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kestrel_ops_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Relative names: an argument starting with "/" would be read as options.
    std::string relative_dir = fs::relative(dir).string();
    for (const auto& [name, text] : files) {
        fs::create_directories((dir / name).parent_path());
        std::string contents = text;
        for (size_t at; (at = contents.find("{DIR}")) != std::string::npos;)
            contents.replace(at, 5, relative_dir);
        std::ofstream(dir / name) << contents;
    }
    recording_listing listing;
    realigning_object object;
    keeping_console console;
    std::vector<std::string> args{relative_dir + "/" + argument};
    args.insert(args.end(), options.begin(), options.end());
    run_assembler(args, run_environment{}, console, output_sinks{&listing, &object, nullptr});
    fs::remove_all(dir);
    listing.result.console = console.output;
    return listing.result;
}

// Writes `source` to a fresh PROG.ASM in a temporary folder, with `files` (name, text) beside
// it, and assembles it. "{DIR}" in the source stands for the folder, as a relative path.
inline program_result run_program(std::string source, std::vector<std::string> options = {},
                                  const std::map<std::string, std::string>& files = {}) {
    std::map<std::string, std::string> all = files;
    all["PROG.ASM"] = std::move(source);
    return run_program_files(all, "PROG", std::move(options));
}

inline std::vector<assembled_line> assemble_program(const std::string& source,
                                                    std::vector<std::string> options = {}) {
    return run_program(source, std::move(options)).lines;
}

// One expected line of a program: location (no_loc for a line listed without one), code and
// error letters.
constexpr int no_loc = -1;
struct expected_line {
    int location;
    const char* code;
    const char* flags;
};

// Compares the recorded lines with the expected ones, one by one.
template <size_t N>
void expect_lines(const std::vector<assembled_line>& lines, const expected_line (&expected)[N]) {
    ASSERT_EQ(lines.size(), N);
    for (size_t i = 0; i < N; ++i) {
        const assembled_line& got = lines[i];
        const expected_line& want = expected[i];
        if (want.location == no_loc) {
            EXPECT_TRUE(got.no_location) << got.source;
        } else {
            EXPECT_FALSE(got.no_location) << got.source;
            EXPECT_EQ(got.location, want.location) << got.source;
        }
        EXPECT_EQ(got.code, want.code) << got.source;
        EXPECT_EQ(got.flags, want.flags) << got.source;
    }
}

}  // namespace kestrel
