// kestrel: TMS 9900 cross-assembler. main() only gathers the arguments and the environment and
// hands them to the driver.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "kestrel/core/driver.h"
#include "kestrel/output/far_jump.h"
#include "kestrel/output/listing_output.h"
#include "kestrel/output/object_output.h"

namespace {

class stdout_console : public kestrel::console_sink {
  public:
    void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
    void write_error(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    // ferror stays set after a failed write, so this also reports an error from an earlier write()
    // even when the final fflush succeeds.
    bool flush() override { return std::fflush(stdout) == 0 && !std::ferror(stdout); }
};

// A variable that is set but empty gives an empty string, not nullopt, so the two cases stay
// distinct for whoever reads the environment.
std::optional<std::string> environment_value(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0], the program name, is left out: with two arguments argc is 3 and the vector holds
    // two strings.
    std::vector<std::string> args(argv + 1, argv + argc);
    kestrel::run_environment env;
    env.kestrel = environment_value("KESTREL");
    env.path = environment_value("PATH");
    env.source_date_epoch = environment_value("SOURCE_DATE_EPOCH");
    env.diagnostics = environment_value("KESTREL_DIAGNOSTICS");
    stdout_console console;
    kestrel::listing_output listing;
    kestrel::object_output object;
    kestrel::far_jump_output far_jumps;
    // The sinks take the addresses of the locals above, which therefore have to stay alive until
    // run_assembler returns.
    kestrel::output_sinks sinks;
    sinks.listing = &listing;
    sinks.object = &object;
    sinks.far_jumps = &far_jumps;
    int status = kestrel::run_assembler(args, env, console, sinks);
    std::fflush(stdout);
    return status;
}
