/*
 * Sets up an assembler run that tests can drive directly, and keeps what the run hands to its
 * sinks. line_fixture builds the run around its own console and listing and feeds it one line of
 * text; source_fixture adds an open main file. The recorders copy values out of the run as each
 * event arrives, so a test can still inspect them after the run has moved on.
 */
#include "kestrel/core/tests/test_support.h"

#include <atomic>
#include <cstring>
#include <fstream>

#include <unistd.h>

#include "kestrel/core/scanner.h"
#include "kestrel/core/source_input.h"

namespace kestrel::testing {

void recording_listing::source_line(assembler_run& run) {
    lines.push_back(listed_line{run.line.number, run.line.tag, run.line.error_flags, run.line.text,
                                run.last_error_line, run.last_error_tag, run.line.no_location,
                                run.loc.line_location});
}

void recording_listing::end_of_run(assembler_run& run) {
    text_out += "<end of run>";
    for (symbol_record* s = run.symbols.list_head(); s; s = s->next)
        symbols[s->name] = listed_symbol{s->value, s->flags, s->definition_line};
}

line_fixture::line_fixture(int table_size, options opts)
    : run(console, output_sinks{&listing, nullptr, nullptr}, run_environment{}) {
    run.opts = opts;
    run.symbols.create(table_size);
    run.pass = 2;
}

void line_fixture::set_line(const std::string& text) {
    run.line.set_text(text);
    run.line.error_flags = 0;
    run.line.undefined_used = false;
    run.line.external_used = false;
    rewind_line(run);
}

void line_fixture::start_at(const std::string& text) {
    set_line(text);
    next_char(run);
}

source_fixture::source_fixture(const std::string& path, int pass, options opts)
    : line_fixture(2000, opts) {
    // Replaces the pass 2 that the line_fixture constructor has just set.
    run.pass = pass;
    run.source.main_file = std::fopen(path.c_str(), "r");
    run.source.current = run.source.main_file;
}

source_fixture::~source_fixture() {
    close_copy_files(run);
    if (run.source.main_file) std::fclose(run.source.main_file);
}

scratch_dir::scratch_dir() {
    // The process id keeps parallel test programs apart, the counter the directories within one
    // program.
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("kestrel_core_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path);
}

scratch_dir::~scratch_dir() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string scratch_dir::write(const std::string& name, const std::string& bytes) const {
    std::string full = (path / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
}

}  // namespace kestrel::testing
