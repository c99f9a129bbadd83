/*
 * Supplies what a run needs across its passes: the time it reports, the reset before each pass,
 * and lists of problem lines sorted by position. The reset carries the line count and relocatable
 * length of the finished pass over before it clears the counters they come from. The symbol table,
 * the file table and the problem lists are left as they stand.
 */
#include "kestrel/core/assembler_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "kestrel/core/directives.h"

namespace kestrel {

assembler_run::assembler_run(console_sink& console_out, output_sinks sinks, run_environment e)
    : console(console_out), out(sinks), env(std::move(e)) {}

namespace {

// Seconds of SOURCE_DATE_EPOCH, or -1 when it is not set or not a number.
long long fixed_seconds(const run_environment& env) {
    if (!env.source_date_epoch || env.source_date_epoch->empty()) return -1;
    const char* text = env.source_date_epoch->c_str();
    char* end = nullptr;
    // strtoll reports overflow through errno, which it does not clear itself. The whole text has
    // to be a number: "12x" gives -1, while "0" is a valid time.
    errno = 0;
    long long seconds = std::strtoll(text, &end, 10);
    return errno == 0 && *end == '\0' && seconds >= 0 ? seconds : -1;
}

}  // namespace

std::time_t assembler_run::now() const {
    long long seconds = fixed_seconds(env);
    return seconds >= 0 ? static_cast<std::time_t>(seconds) : std::time(nullptr);
}

std::tm assembler_run::calendar_now() const {
    std::time_t t = now();
    std::tm tm{};
    if (fixed_seconds(env) >= 0)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    return tm;
}

void reset_pass_state(assembler_run& run) {
    source_state& src = run.source;
    src.tag = ' ';
    src.next_tag = 'a';
    src.file_number = 1;
    src.next_file_number = 2;
    src.line_number = 0;
    src.end_seen = false;
    src.end_of_source = false;
    src.previous_lines_read = src.lines_read;
    src.lines_read = 0;
    for (source_block& block : src.blocks) block.begin = block.end = 0;  // files start again

    directive_state& dir = run.directives;
    dir.condition = conditional_state::outside;
    dir.condition_depth = 0;
    dir.stack_register = 10;
    dir.text_mask = 0;

    // Has to run while run.loc still describes the open section; the length is read next, and only
    // then is run.loc replaced.
    end_extended_section(run);  // an XORG section that the source left open
    run.program_length = run.loc.relocatable_counter;
    run.loc = location_state{};
    run.code = code_buffer{};
    run.line = line_state{};
    run.expr = expression_result{};
    run.error_count = 0;
    run.error_lines.clear();
    run.last_error_line = 0;
    run.last_error_tag = ' ';
    run.far_jumps.new_far_jump = false;

    macro_state& macros = run.macros;
    macros.macros.clear();
    macros.bodies.clear();
    macros.line_starts.clear();
    macros.recording = false;
    macros.depth = 0;

    // Goes back to the first local label but keeps the list, which is filled in pass 1 only.
    run.locals.next = 0;
    run.locals.pending = nullptr;

    run.listing.listing_off = false;
    run.listing.text_continuation_off = false;
    run.listing.byte_continuation_off = false;
    run.listing.data_continuation_off = false;
}

namespace {

// Finds the first entry at or after the position by binary search, so the list has to be in
// ascending order.
std::vector<problem_line>::const_iterator problem_at(const std::vector<problem_line>& lines,
                                                     uint32_t position) {
    return std::lower_bound(lines.begin(), lines.end(), position,
                            [](const problem_line& p, uint32_t at) { return p.position < at; });
}

}  // namespace

const problem_line* find_problem_line(const std::vector<problem_line>& lines, uint32_t position) {
    auto found = problem_at(lines, position);
    return found != lines.end() && found->position == position ? &*found : nullptr;
}

// A second report at the same position is dropped and the first flags stay. With 5 and 9 stored, 7
// goes in between.
void remember_problem_line(std::vector<problem_line>& lines, uint32_t position, uint16_t flags) {
    if (find_problem_line(lines, position)) return;
    lines.insert(problem_at(lines, position), problem_line{position, flags});
}

}  // namespace kestrel
