// The object file of a run: feeds the record writer with the program start, load
// addresses, the code words of each finished line, and at the end of every output
// pass the entry point, the external and local symbols and the closing line.
#pragma once

#include "kestrel/core/sinks.h"
#include "kestrel/output/object_writer.h"

namespace kestrel {

class object_output : public object_sink {
  public:
    void start_pass(assembler_run& run) override;
    // Flushes the collected words and starts a new load address at the line's location.
    void load_address(assembler_run& run) override;
    void line_code(assembler_run& run) override;
    void end_pass(assembler_run& run) override;
    void flush(assembler_run&) override { writer_.flush(); }

  private:
    void write_words(assembler_run& run, int count);
    void write_symbols(assembler_run& run);

    object_writer writer_;
};

}  // namespace kestrel
