// The listing of a run: the listing sink the core writes through. It keeps the
// page writer in step with the run's listing controls, turns each finished line
// into a listed line, keeps the reference store, and ends the run with the
// symbol listing or the cross-reference and the optional hash-table dump.
#pragma once

#include "kestrel/core/sinks.h"
#include "kestrel/output/cross_reference.h"
#include "kestrel/output/listing_writer.h"

namespace kestrel {

class listing_output : public listing_sink {
  public:
    void start_pass(assembler_run& run) override;
    void newline(assembler_run& run) override;
    void text(assembler_run& run, std::string_view text) override;
    void new_page(assembler_run& run) override;
    void set_heading(assembler_run& run, heading_kind kind) override;
    void source_line(assembler_run& run) override;
    void count_reference(assembler_run& run, symbol_record& symbol) override;
    void pass_one_finished(assembler_run& run) override;
    void end_of_run(assembler_run& run) override;
    void flush(assembler_run&) override { writer_.flush(); }

  private:
    void sync(const assembler_run& run);

    listing_writer writer_;
    reference_store references_;
};

}  // namespace kestrel
