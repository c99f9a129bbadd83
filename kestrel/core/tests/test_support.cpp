#include "test_support.h"

#include <atomic>
#include <cstring>
#include <fstream>

#include <unistd.h>

#include "scanner.h"

namespace kestrel::testing {

void recording_listing::source_line(assembler_run& run) {
    lines.push_back(listed_line{run.line.number, run.line.tag, run.line.error_flags, run.line.text,
                                run.last_error_line});
}

line_fixture::line_fixture(int table_size, options opts)
    : run(console, output_sinks{&listing, nullptr, nullptr}, run_environment{}) {
    run.opts = opts;
    run.symbols.create(table_size);
    run.pass = 2;
}

void line_fixture::set_line(const std::string& text) {
    std::snprintf(run.line.text, sizeof run.line.text, "%s", text.c_str());
    run.line.error_flags = 0;
    run.line.undefined_used = false;
    run.line.external_used = false;
    rewind_line(run);
}

void line_fixture::start_at(const std::string& text) {
    set_line(text);
    next_char(run);
}

scratch_dir::scratch_dir() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("kestrel_core_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path);
}

scratch_dir::~scratch_dir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string scratch_dir::write(const std::string& name, const std::string& bytes) const {
    std::string full = (path / name).string();
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
}

}  // namespace kestrel::testing
