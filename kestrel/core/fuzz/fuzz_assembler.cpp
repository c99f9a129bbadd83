// libFuzzer target: runs the whole assembler in-process on arbitrary source bytes. The first
// byte picks options, so that case folding, MDEX numbers, label length, small symbol tables and
// the conventions of option E are all reached.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kestrel/core/driver.h"
#include "kestrel/core/fuzz/fuzz_arguments.h"

namespace {

class null_console : public kestrel::console_sink {
  public:
    void write(std::string_view) override {}
    void write_error(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("kestrel_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        std::filesystem::current_path(d);
        return d;
    }();
    if (size == 0) return 0;
    std::FILE* f = std::fopen("FUZZ.ASM", "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    null_console console;
    kestrel::run_assembler(kestrel::fuzz_arguments(data[0]), kestrel::run_environment{}, console,
                           kestrel::output_sinks{});
    return 0;
}
