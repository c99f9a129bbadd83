// Writes a large, valid source program for the kestrel benchmark: a main file BENCH.ASM and its
// COPY files, with instructions of every format, data, comments, conditional blocks, REF/DEF,
// the stack directives and about 5,000 labels (at 250,000 lines, the default).
// Usage: kestrel_bench_source DIR [LINES]
#include <cstdio>
#include <cstdlib>

#include "kestrel/bench/source_generator.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kestrel_bench_source DIR [LINES]\n");
        return 2;
    }
    long lines = argc > 2 ? std::atol(argv[2]) : 250000;
    kestrel::bench::source_generator(argv[1], lines).run();
    return 0;
}
