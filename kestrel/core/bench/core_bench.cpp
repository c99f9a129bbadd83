// Figures for the hot paths of the core: symbol hashing and lookup, expression evaluation, and
// the reading and splitting of a large source in both passes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/driver.h"
#include "kestrel/core/expression.h"
#include "kestrel/core/scanner.h"
#include "kestrel/core/symbol_table.h"

namespace {

using namespace kestrel;

// Discards all console output, so that terminal writes add nothing to the measured times.
class null_console : public console_sink {
  public:
    void write(std::string_view) override {}
    void write_error(std::string_view) override {}
};

std::vector<std::string> names(int count) {
    std::vector<std::string> out;
    // 7919 shares no factor with 100000, so the names are scattered yet distinct for counts up to
    // 100000: i = 13 gives 102947 % 100000, the name L2947.
    for (int i = 0; i < count; ++i) out.push_back("L" + std::to_string(i * 7919 % 100000));
    return out;
}

void symbol_lookup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> all = names(count);
    symbol_table table;
    table.create(count * 2);
    for (const std::string& n : all) table.find_or_enter(n, 0, 0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.find(all[i]));
        // Wraps by comparison, which keeps a division out of the timed loop.
        i = i + 1 == all.size() ? 0 : i + 1;
    }
    state.counters["clashes"] = table.clash_count();
}
BENCHMARK(symbol_lookup)->Arg(1000)->Arg(9000);

void expression(benchmark::State& state) {
    null_console console;
    assembler_run run(console, output_sinks{}, run_environment{});
    run.symbols.create(2000);
    run.symbols.find_or_enter("TABLE", 0x100, sym_defined | sym_relocatable);
    const char* text = "TABLE+>10*2-'AB'.*>FFF0+%123/3";
    for (auto _ : state) {
        // Evaluation moves along the line, so each iteration sets the text and rewinds; both are
        // part of the measured time.
        run.line.set_text(text);
        rewind_line(run);
        benchmark::DoNotOptimize(eval_next(run));
    }
}
BENCHMARK(expression);

// Both passes over a source of labels and comments, in a temporary directory.
void whole_source(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    auto dir =
        std::filesystem::temp_directory_path() / ("kestrel_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // The enclosing block closes the stream, so the whole source is flushed before the
        // assembler opens it.
        std::ofstream out(dir / "BIG.ASM");
        for (int i = 0; i < lines; ++i) {
            if (i % 4 == 0)
                out << "* comment line " << i << "\n";
            else
                out << "L" << i % 9000 << "\tNOTANOP R1,@L" << (i * 13) % 9000 << "  text\n";
        }
    }
    auto previous = std::filesystem::current_path();
    // The source is passed by bare name, so the run has to take place in its directory.
    std::filesystem::current_path(dir);
    null_console console;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            run_assembler({"BIG", "-T10000"}, run_environment{}, console, output_sinks{}));
    // Leaves the directory before it is deleted.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    // Each line counts twice, once per pass: 100000 lines are 200000 items per iteration.
    state.SetItemsProcessed(state.iterations() * lines * 2);
}
BENCHMARK(whole_source)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
