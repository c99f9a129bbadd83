#include "kestrel/core/driver.h"

#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <memory>
#include <vector>

#include "kestrel/core/diagnostics.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/core/source_input.h"
#include "kestrel/core/statement.h"
#include "kestrel/core/version.h"

namespace kestrel {

const char* const usage_text =
    "\nUSAGE: KESTREL file [-options...]\n"
    " options:  B    compressed object output\n"
    "           C    case-sensitive symbols\n"
    "           D    debug mode\n"
    "           J    allow far jumps\n"
    "           K    use K tag for idt\n"
    "           Lnn  max label length nn, default=6\n"
    "           M    MDEX compatabitity mode\n"
    "           S    local symbols in object\n"
    "           Tnnn Symbols table size\n"
    "           X    symbol cross-reference\n"
    "Produces file.lst & file.obj from file.asm\n";

namespace {

constexpr int source_buffer_size = 4096;
constexpr int listing_buffer_size = 8192;
constexpr int object_buffer_size = 2048;
// The longest fatal message that carries the file argument, "ERROR: Cannot open %s.OBJ for wb\n"
// with its NUL, must fit the 200-byte message buffer whole (the composed names then fit too).
constexpr std::size_t max_file_argument = name_buffer_size - 32;

// The text of one printf format, for the console and the listing; the longest is a fatal
// message that names a file.
struct formatted_text {
    char text[name_buffer_size + 64];
};

__attribute__((format(printf, 1, 2))) formatted_text format_text(const char* format, ...) {
    formatted_text out;
    va_list args;
    va_start(args, format);
    std::vsnprintf(out.text, sizeof out.text, format, args);
    va_end(args);
    return out;
}

void take_date_and_time(assembler_run& run) {
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::tm tm = run.calendar_now();
    std::snprintf(run.date_text, sizeof run.date_text, "%02u-%.3s-%02u",
                  static_cast<unsigned>(tm.tm_mday), months[tm.tm_mon],
                  static_cast<unsigned>((tm.tm_year + 1900) % 100));
    std::snprintf(run.time_text, sizeof run.time_text, "%02u:%02u:%02u",
                  static_cast<unsigned>(tm.tm_hour), static_cast<unsigned>(tm.tm_min),
                  static_cast<unsigned>(tm.tm_sec));
}

// The stream gets a buffer of its own of buffer_size bytes, held by the run until the run ends
// (the C library would otherwise choose the size itself: setvbuf takes the size only with a
// buffer). The file is stem.extension ("Cannot open stem.extension for mode" when it fails).
std::FILE* open_file(const std::string& stem, const char* extension, const char* mode,
                     std::unique_ptr<char[]>& buffer, int buffer_size) {
    char name[name_buffer_size];
    std::snprintf(name, sizeof name, "%s.%s", stem.c_str(), extension);
    std::FILE* file = std::strcmp(mode, "r") == 0 ? open_source_text(name) : std::fopen(name, mode);
    if (!file) {
        fatal_exit(format_text("Cannot open %s.%s for %s", stem.c_str(), extension, mode).text);
    }
    buffer = std::make_unique<char[]>(static_cast<std::size_t>(buffer_size));
    std::setvbuf(file, buffer.get(), _IOFBF, static_cast<std::size_t>(buffer_size));
    return file;
}

// Where the extension of a file argument begins: its last "." within the last path component,
// not as its first character; npos when it has none.
std::size_t extension_start(const std::string& argument) {
    const std::size_t dot = argument.find_last_of('.');
    if (dot == std::string::npos) return dot;
    const std::size_t cut = argument.find_last_of("\\/");
    const std::size_t component = cut == std::string::npos ? 0 : cut + 1;
    return dot > component && dot + 1 < argument.size() ? dot : std::string::npos;
}

// The argument without its extension: with E the main file is the argument as given when it
// carries one, and the listing and object file take the name without it.
std::string file_stem(const assembler_run& run, const std::string& argument) {
    if (!run.opts.extended) return argument;
    return argument.substr(0, extension_start(argument));
}

void take_file_argument(assembler_run& run, const std::string& argument, bool& taken) {
    if (taken) fatal_exit("More than one filename specified");
    if (argument.size() > max_file_argument || argument.find('\0') != std::string::npos)
        fatal_exit("Filename too long (at most 168 characters)");
    taken = true;
    const std::string stem = file_stem(run, argument);
    const std::string extension =
        stem.size() < argument.size() ? argument.substr(stem.size() + 1) : std::string("ASM");
    run.source.main_file =
        open_file(stem, extension.c_str(), "r", run.source_buffer, source_buffer_size);
    run.source.current = run.source.main_file;
    run.source.main_path = stem + "." + extension;
    set_main_directory(run);
    run.listing_file = open_file(stem, "LST", "w", run.listing_buffer, listing_buffer_size);
    run.listing_name = stem + ".LST";
}

void set_module_name(assembler_run& run, const std::string& argument) {
    std::size_t cut = argument.find_last_of("\\/");
    std::string base = cut == std::string::npos ? argument : argument.substr(cut + 1);
    std::snprintf(run.module_name, sizeof run.module_name, "%-8.8s", base.c_str());
    for (char& c : run.module_name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool is_option_argument(const std::string& arg) {
    return !arg.empty() && (arg[0] == '-' || arg[0] == '/');
}

// Whether E is among the options, looked for before the file argument is opened (it may stand
// anywhere on the command line). Letters are read as the real reading reads them, so that an
// unknown letter ends an argument there as it ends the run.
bool extended_wanted(const assembler_run& run) {
    options scratch;
    if (run.env.kestrel) read_option_letters(scratch, *run.env.kestrel);
    for (const std::string& arg : run.arguments)
        if (is_option_argument(arg)) read_option_letters(scratch, std::string_view(arg).substr(1));
    return scratch.extended;
}

// Options from the environment, then the arguments from the last to the first.
void start_up(assembler_run& run) {
    run.console.write(format_text("\n%s\n", version_text).text);
    run.diagnostics_on = diagnostics_wanted(run.env.diagnostics);
    take_date_and_time(run);
    if (run.env.kestrel && !read_option_letters(run.opts, *run.env.kestrel))
        fatal_exit("Unknown option specified");
    run.opts.extended = run.opts.extended || extended_wanted(run);
    bool taken = false;
    std::string file_argument;
    for (auto it = run.arguments.rbegin(); it != run.arguments.rend(); ++it) {
        const std::string& arg = *it;
        if (is_option_argument(arg)) {
            if (!read_option_letters(run.opts, std::string_view(arg).substr(1)))
                fatal_exit("Unknown option specified");
        } else {
            take_file_argument(run, arg, taken);
            file_argument = arg;
        }
    }
    if (!taken) {
        run.console.write(usage_text);
        fatal_exit("");
    }
    run.opts.settle();
    const std::string stem = file_stem(run, file_argument);
    run.object_file =
        open_file(stem, "OBJ", run.opts.binary ? "wb" : "w", run.object_buffer, object_buffer_size);
    run.object_name = stem + ".OBJ";
    set_module_name(run, stem);
    run.console.write(format_text("== %s ==\n", run.module_name).text);
    run.symbols.create(run.opts.table_size);
}

void restart_file(std::FILE* file, bool truncate) {
    if (!file) return;
    std::fflush(file);
    std::rewind(file);
    if (truncate && ftruncate(fileno(file), 0) != 0) std::clearerr(file);
}

long free_heap_bytes() {
#if defined(__GLIBC__)
    return static_cast<long>(mallinfo2().fordblks);
#else
    return 0;
#endif
}

// A line end, then the text, on the listing.
void list_line(assembler_run& run, const formatted_text& line) {
    run.out.listing->newline(run);
    run.out.listing->text(run, line.text);
}

void write_statistics(assembler_run& run) {
    if (!run.out.listing) return;
    const symbol_table& symbols = run.symbols;
    list_line(
        run, format_text("No. of Lines  : %ld", static_cast<long>(run.source.previous_lines_read)));
    list_line(run, format_text("No. of Symbols: %d (%d max)", symbols.symbol_count(),
                               symbols.table_size()));
    list_line(run, format_text("Clash count   : %d ", symbols.clash_count()));
    list_line(run, format_text("Symbol Memory : %ld Bytes", symbols.memory_bytes()));
    list_line(run, format_text("X-Ref  Memory : %ld Bytes", run.xref.memory_bytes));
    list_line(run, format_text("Free   Memory : %ld Bytes", free_heap_bytes()));
    list_line(run,
              format_text("Far Jumps     : %d", static_cast<int>(run.far_jumps.positions.size())));
    list_line(run, format_text("Command line  :"));
    for (const std::string& arg : run.arguments) {
        run.out.listing->text(run, " ");
        run.out.listing->text(run, arg);
    }
    run.out.listing->newline(run);
    write_file_table(run);
}

void run_pass(assembler_run& run) {
    ++run.pass;
    run.console.write(format_text("Pass %d\n", run.pass).text);
    reset_pass_state(run);
    restart_file(run.source.main_file, false);
    restart_file(run.listing_file, true);
    restart_file(run.object_file, true);
    run.source.current = run.source.main_file;
    if (run.pass == 1) run.symbols.predefine_registers(run.opts.case_sensitive);
    run.symbols.prepare_pass(run.directives.udef_given || run.opts.mdex);
    if (run.output_pass()) {
        if (run.out.listing) run.out.listing->start_pass(run);
        if (run.out.object) run.out.object->start_pass(run);
        write_statistics(run);
    }
    while (assemble_statement(run)) {
    }
    close_copy_files(run);
}

// The listing and object writers hold back what they composed (listed lines, the record being
// made); it goes out before the driver flushes, checks or writes the files itself, so that the
// bytes stay in the order they were made.
void flush_writers(assembler_run& run) {
    if (run.out.listing) run.out.listing->flush(run);
    if (run.out.object) run.out.object->flush(run);
}

// Everything written to the file so far has reached it.
bool written(std::FILE* file) {
    return !file || (std::fflush(file) == 0 && !std::ferror(file));
}

// "Cannot write NAME" for the first output file whose writes failed (a full disk, a device
// that refuses them), else empty. A lost listing or object file must never pass for success.
std::string write_failure(assembler_run& run) {
    if (!written(run.listing_file)) return "Cannot write " + run.listing_name;
    if (!written(run.object_file)) return "Cannot write " + run.object_name;
    return "";
}

// Checked after every output pass, before the next one starts the files again.
void check_written(assembler_run& run) {
    const std::string failure = write_failure(run);
    if (!failure.empty()) fatal_exit(failure);
}

// Value and relocation of every symbol, slot by slot, as a pass leaves them.
std::vector<uint32_t> symbol_values(const symbol_table& symbols) {
    std::vector<uint32_t> values(static_cast<std::size_t>(symbols.slot_count()), UINT32_MAX);
    for (int i = 0; i < symbols.slot_count(); ++i) {
        if (const symbol_record* s = symbols.slot(i))
            values[i] = s->value | (s->has(sym_relocatable) ? 0x10000u : 0u);
    }
    return values;
}

// Passes without a new far jump that may still settle moved labels; a source whose sizes keep
// moving (a BSS that depends on a label behind itself) ends with the last of them.
constexpr int max_settling_passes = 8;

// Pass 1, then output passes. A pass that registers a new far jump is repeated. With far jumps,
// so is a pass that ends with any symbol's value other than the one the pass before left: its
// forward references used values that moved (a BSS or AORG operand that depends on labels
// behind a new far jump), so only a pass that changes nothing is complete and consistent.
void run_passes(assembler_run& run) {
    run_pass(run);
    if (run.out.listing) run.out.listing->pass_one_finished(run);
    std::vector<uint32_t> before = symbol_values(run.symbols);
    int settling = 0;
    for (;;) {
        run_pass(run);
        if (run.out.object) run.out.object->end_pass(run);
        flush_writers(run);
        check_written(run);
        std::vector<uint32_t> after = symbol_values(run.symbols);
        const bool moved = after != before;
        before = std::move(after);
        if (run.far_jumps.new_far_jump) {
            settling = 0;
            continue;
        }
        if (!moved || run.far_jumps.positions.empty() || ++settling > max_settling_passes) break;
    }
}

void write_summary(assembler_run& run) {
    listing_sink* listing = run.out.listing;
    if (run.directives.condition_depth != 0) ++run.error_count;
    if (!listing) return;
    listing->newline(run);
    listing->newline(run);
    if (run.directives.condition_depth != 0) {
        listing->text(run, "<><><><><><><> CONDITIONAL ASSEMBLY NESTING ERROR <><><><><><><>");
        listing->newline(run);
    }
    if (run.error_count != 0) {
        const char* plural = run.error_count == 1 ? "" : "s";
        listing->text(run, format_text("%d Error%s", run.error_count, plural).text);
        if (run.last_error_line != 0) {
            listing->text(run, format_text(", Last error at line %d%c", run.last_error_line,
                                           run.last_error_tag)
                                   .text);
        }
    } else {
        listing->text(run, "No Errors");
    }
    listing->newline(run);
    listing->end_of_run(run);
}

// False when the close failed (the last buffered writes did not reach the file).
bool close_file(std::FILE*& file) {
    const bool closed = !file || std::fclose(file) == 0;
    file = nullptr;
    return closed;
}

// "ERROR: message" on a listing line of its own (if the listing is open) and on the console.
void report_fatal(assembler_run& run, const std::string& message) {
    char text[name_buffer_size];
    std::snprintf(text, sizeof text, "ERROR: %s\n", message.c_str());
    if (std::FILE* listing = run.listing_file) {
        if (std::ftell(listing) > 0) std::fputc('\n', listing);
        std::fputs(text, listing);
    }
    run.console.write(text);
    run.console.write("\n");
}

// Closes the files; a listing or object file that fails to close is reported (only on the
// console now) unless the run already ends on a fatal error.
void close_files(assembler_run& run, std::string& message) {
    close_copy_files(run);
    close_file(run.source.main_file);
    run.source.current = nullptr;
    const bool listing_closed = close_file(run.listing_file);
    const bool object_closed = close_file(run.object_file);
    if (!message.empty() || (listing_closed && object_closed)) return;
    message = "Cannot write " + (listing_closed ? run.object_name : run.listing_name);
    report_fatal(run, message);
}

// The exit status once the console's text is written out at the end of the run (not before,
// so that it keeps its place after the diagnostics when both streams go to one file): when
// the console lost text, as a lost listing, status 1, and the messages go to standard error
// instead (if that still works).
int console_status(assembler_run& run, const std::string& message, int status) {
    if (run.console.flush()) return status;
    if (!message.empty()) run.console.write_error("ERROR: " + message + "\n");
    run.console.write_error("ERROR: Cannot write standard output\n\nKESTREL aborted\n");
    return 1;
}

// Normal completion (empty message) or fatal exit; returns the exit status.
int complete(assembler_run& run, std::string message) {
    flush_writers(run);
    write_diagnostics(run);
    if (message.empty()) message = write_failure(run);
    if (!message.empty()) report_fatal(run, message);
    if (run.listing_file) std::fputc(0xFF, run.listing_file);
    if (run.object_file && !run.opts.binary) std::fputc(0xFF, run.object_file);
    close_files(run, message);
    if (!message.empty()) {
        run.console.write("KESTREL aborted\n");
        return console_status(run, message, 1);
    }
    if (run.error_count != 0)
        run.console.write(format_text("%d Assembly errors\n", run.error_count).text);
    run.console.write("KESTREL normal completion\n");
    return console_status(run, message, 0);
}

}  // namespace

int run_assembler(const std::vector<std::string>& args, const run_environment& env,
                  console_sink& console, output_sinks sinks) {
    assembler_run run(console, sinks, env);
    run.arguments = args;
    try {
        start_up(run);
        run_passes(run);
        write_summary(run);
    } catch (const fatal_error& e) {
        return complete(run, e.what());
    }
    return complete(run, "");
}

}  // namespace kestrel
