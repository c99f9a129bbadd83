// A run object for sink tests: an output pass of a module named PROG with the
// listing and object files on temporary streams and a fixed clock.
#pragma once

#include <string>

#include "kestrel/core/assembler_run.h"
#include "kestrel/output/tests/temp_stream.h"

namespace kestrel::testing {

class captured_console : public console_sink {
  public:
    void write(std::string_view text) override { text_.append(text); }
    void write_error(std::string_view text) override { text_.append(text); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

struct run_fixture {
    captured_console console;
    temp_stream listing_file;
    temp_stream object_file;
    assembler_run run;

    run_fixture() : run(console, output_sinks{}, fixed_environment()) {
        run.listing_file = listing_file.file();
        run.object_file = object_file.file();
        run.symbols.create(100);
        run.symbols.predefine_registers(false);
        snprintf(run.module_name, sizeof run.module_name, "%-8s", "PROG");
        snprintf(run.date_text, sizeof run.date_text, "05-MAR-95");
        snprintf(run.time_text, sizeof run.time_text, "14:07:09");
        run.pass = 2;
    }

    static run_environment fixed_environment() {
        run_environment env;
        env.source_date_epoch = "794412429";  // 1995-03-05 14:07:09 UTC
        return env;
    }

    symbol_record& symbol(const char* name, uint16_t value, uint16_t flags) {
        return *run.symbols.find_or_enter(name, value, flags);
    }
};

}  // namespace kestrel::testing
