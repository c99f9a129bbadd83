/*
 * Runs one verb of the command line and turns its outcome into text on two streams and an exit
 * status. run_objtool picks the verb's function, which parses its options, loads object files
 * through load_module and hands the modules to the dumper, linker or disassembler. Wrong usage
 * travels as a thrown usage_error to run_objtool, which prints it with the usage text; faults in
 * files are printed where they are found and come back as an empty optional or false. Output names
 * are checked before an input is read, and output files are written last.
 */
#include "kestrel/objtool/commands.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "kestrel/objtool/disassembler.h"
#include "kestrel/objtool/image_writer.h"
#include "kestrel/objtool/link_map.h"
#include "kestrel/objtool/linker.h"
#include "kestrel/objtool/object_dump.h"
#include "kestrel/objtool/object_module.h"
#include "kestrel/objtool/object_reader.h"
#include "kestrel/objtool/output_files.h"

namespace kestrel::objtool {

const char* const usage_text =
    "usage: kestrel-obj check FILE.OBJ...\n"
    "       kestrel-obj dump FILE.OBJ\n"
    "       kestrel-obj link [-o IMAGE] [--base ADDR] [--format bin|hex|srec] [--map FILE]\n"
    "                        [--entry-absolute] MODULE.OBJ...\n"
    "       kestrel-obj disasm [--entry-absolute] [-o FILE] FILE.OBJ\n"
    "       kestrel-obj disasm --binary IMAGE --origin ADDR [-o FILE]\n"
    "ADDR is >hhhh, 0xhhhh or a decimal number.\n";

namespace {

// Object files are small; a larger file is refused rather than read without end.
constexpr std::uintmax_t largest_input = 16u << 20;

struct usage_error {
    std::string message;
};

// A whole regular file, or a message that says why it cannot be read.
std::optional<std::string> read_input(const std::string& path, std::uintmax_t limit,
                                      std::string& problem, const std::string& limit_note = "") {
    // With an error_code the filesystem calls report through ec instead of throwing, which matters
    // because run_objtool catches only usage_error.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        problem = path + ": cannot open";
        return std::nullopt;
    }
    // A directory, pipe or device has no file size to hold against the limit, so it is refused
    // before it is opened.
    if (!std::filesystem::is_regular_file(status)) {
        problem = path + ": not a regular file";
        return std::nullopt;
    }
    if (std::filesystem::file_size(path, ec) > limit || ec) {
        problem = path + ": larger than " + std::to_string(limit) + " bytes" + limit_note;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        problem = path + ": cannot read";
        return std::nullopt;
    }
    return text.str();
}

// Takes the prefix off, picks the radix and lets stoul convert the rest, with `used` telling how
// far it got. ">1F0" is read as 1F0 in radix 16 and gives 496, while "12AB" stops after two digits
// and is refused.
uint16_t parse_address(const std::string& text, const std::string& option) {
    std::string digits = text;
    int radix = 10;
    if (!digits.empty() && digits[0] == '>') {
        digits.erase(0, 1);
        radix = 16;
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.erase(0, 2);
        radix = 16;
    }
    unsigned long value = 0;
    size_t used = 0;
    try {
        value = std::stoul(digits, &used, radix);
    } catch (const std::exception&) {
        // Zero cannot equal the size of non-empty digits, so a failed conversion falls into the
        // rejection below.
        used = 0;
    }
    // stoul accepts a sign and would wrap a negative number around, so signs are refused here. A
    // bare ">" leaves no digits, and 65536 is the first value too large.
    if (digits.empty() || used != digits.size() || digits[0] == '-' || digits[0] == '+' ||
        value > 0xFFFF) {
        throw usage_error{option + " needs an address from 0 to >FFFF, not '" + text + "'"};
    }
    return static_cast<uint16_t>(value);
}

// Command-line options of one verb: "-o X", "--name X" and "--flag".
class option_reader {
  public:
    // Keeps only a reference, so args must outlive the reader.
    explicit option_reader(const std::vector<std::string>& args) : args_(args) {}
    std::vector<std::string> files;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;

    // Starts at 1 because args[0] is the verb. A value is taken as it stands, even when it begins
    // with '-', and a repeated option keeps its last value. A lone "-" counts as a file name.
    void read(const std::set<std::string>& with_value, const std::set<std::string>& flag_names) {
        for (size_t i = 1; i < args_.size(); ++i) {
            const std::string& a = args_[i];
            if (a.size() > 1 && a[0] == '-') {
                if (with_value.count(a)) {
                    if (i + 1 >= args_.size()) throw usage_error{a + " needs a value"};
                    values[a] = args_[++i];
                } else if (flag_names.count(a)) {
                    flags.insert(a);
                } else {
                    throw usage_error{"unknown option " + a};
                }
            } else {
                files.push_back(a);
            }
        }
    }

  private:
    const std::vector<std::string>& args_;
};

void print_faults(const std::string& path, const std::vector<object_fault>& faults,
                  std::ostream& out) {
    for (const object_fault& f : faults) {
        out << path << ":" << f.record << ":" << std::max(f.column, 1) << ": " << f.message << "\n";
    }
}

// Reads and interprets one module; prints its faults to `err` and returns nothing when it has any.
std::optional<object_module> load_module(const std::string& path, std::ostream& err,
                                         object_file* file_out = nullptr) {
    std::string problem;
    auto bytes = read_input(path, largest_input, problem);
    if (!bytes) {
        err << "kestrel-obj: " << problem << "\n";
        return std::nullopt;
    }
    object_file file = read_object(*bytes);
    object_module module;
    // build_module can add faults of its own to the same list, so ok() is asked again before the
    // module is used.
    if (file.ok()) module = build_module(file, file.faults);
    if (!file.ok()) {
        print_faults(path, file.faults, err);
        return std::nullopt;
    }
    if (file_out) *file_out = std::move(file);
    return module;
}

// Goes on after an unsound file so that each one gets its verdict; a single failure is enough for
// status 1.
int check_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    option_reader options(args);
    options.read({}, {});
    if (options.files.empty()) throw usage_error{"check needs at least one object file"};
    int status = 0;
    for (const std::string& path : options.files) {
        object_file file;
        auto module = load_module(path, err, &file);
        if (!module) {
            status = 1;
            continue;
        }
        out << path << ": ok, " << file.records << " records, " << module->word_count
            << " words, module " << module->name << "\n";
    }
    return status;
}

int dump_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    option_reader options(args);
    options.read({}, {});
    if (options.files.size() != 1) throw usage_error{"dump needs one object file"};
    object_file file;
    auto module = load_module(options.files[0], err, &file);
    if (!module) return 1;
    out << dump_object(file, *module);
    return 0;
}

image_format format_named(const std::string& name) {
    if (name == "bin") return image_format::binary;
    if (name == "hex") return image_format::intel_hex;
    if (name == "srec") return image_format::srecord;
    throw usage_error{"--format is bin, hex or srec, not '" + name + "'"};
}

// Swaps the extension and keeps the directory: build/main.obj gives build/main.hex for Intel hex.
std::string default_image_name(const std::string& module_path, image_format format) {
    const char* extension = format == image_format::binary      ? ".bin"
                            : format == image_format::intel_hex ? ".hex"
                                                                : ".s19";
    return std::filesystem::path(module_path).replace_extension(extension).string();
}

// The first module with an entry decides; entries of later modules are ignored.
std::optional<uint16_t> first_entry(const link_result& linked) {
    for (const auto& m : linked.modules) {
        if (m.entry) return m.entry;
    }
    return std::nullopt;
}

std::string image_text(const link_result& linked, image_format format) {
    switch (format) {
        case image_format::binary:
            return binary_image(linked.image);
        case image_format::intel_hex:
            return intel_hex_image(linked.image);
        default:
            // Only this format is given a module name, cut to 32 characters, and an entry. front()
            // needs at least one linked module.
            return srecord_image(linked.image, linked.modules.front().name.substr(0, 32),
                                 first_entry(linked));
    }
}

link_options link_options_of(option_reader& options) {
    link_options link;
    if (options.values.count("--base"))
        link.base = parse_address(options.values["--base"], "--base");
    // Tested with or without --base; an address such as >A001 is refused.
    if (link.base & 1) throw usage_error{"--base must be an even address"};
    link.entry_absolute = options.flags.count("--entry-absolute") > 0;
    return link;
}

// Every module, in the order given; false after the faults of the first unsound one.
bool load_modules(const std::vector<std::string>& files, std::vector<link_input>& inputs,
                  std::ostream& err) {
    for (const std::string& path : files) {
        auto module = load_module(path, err);
        if (!module) return false;
        inputs.push_back({path, std::move(*module)});
    }
    return true;
}

// Options and output names are checked first, then the modules are loaded and linked. Each failure
// returns before write_outputs is reached, so a bad module or a link error does not touch an
// existing image.
int link_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    option_reader options(args);
    options.read({"-o", "--base", "--format", "--map"}, {"--entry-absolute"});
    if (options.files.empty()) throw usage_error{"link needs at least one object file"};
    const link_options link = link_options_of(options);
    const image_format format = options.values.count("--format")
                                    ? format_named(options.values["--format"])
                                    : image_format::binary;
    // Without -o the name comes from the first object file and the format's extension, so the
    // format must be settled by now.
    const std::string image_path = options.values.count("-o")
                                       ? options.values["-o"]
                                       : default_image_name(options.files[0], format);
    // outputs[0] is the image and outputs[1], when present, the map; the writing below relies on
    // this order.
    std::vector<std::string> outputs = {image_path};
    if (options.values.count("--map")) outputs.push_back(options.values["--map"]);
    if (!outputs_allowed(outputs, options.files, err)) return 1;
    std::vector<link_input> inputs;
    if (!load_modules(options.files, inputs, err)) return 1;
    const auto linked = std::make_unique<link_result>(link_modules(inputs, link));
    // Modules can link without an error and still load nothing, which would give an empty image,
    // so that counts as an error too.
    if (linked->errors.empty() && linked->image.empty())
        linked->errors.push_back("the modules load no words");
    for (const std::string& error : linked->errors) err << "kestrel-obj: " << error << "\n";
    if (!linked->errors.empty()) return 1;
    std::vector<output_file> files = {{image_path, image_text(*linked, format)}};
    if (outputs.size() > 1) files.push_back({outputs[1], link_map(*linked)});
    if (!write_outputs(files, err)) return 1;
    out << link_summary(*linked, image_path);
    return 0;
}

// Builds one disassembly_input from either a raw image or a single object file; the two forms
// exclude each other. The source goes to the -o file, or to `out` without one.
int disasm_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    option_reader options(args);
    options.read({"-o", "--binary", "--origin"}, {"--entry-absolute"});
    std::vector<std::string> inputs = options.files;
    // The image is an input as well, so the output name has to be checked against it too.
    if (options.values.count("--binary")) inputs.push_back(options.values["--binary"]);
    if (options.values.count("-o") && !outputs_allowed({options.values["-o"]}, inputs, err))
        return 1;
    disassembly_input input;
    if (options.values.count("--binary")) {
        if (!options.files.empty() || !options.values.count("--origin"))
            throw usage_error{"disasm --binary IMAGE needs --origin ADDR and no object file"};
        const uint16_t origin = parse_address(options.values["--origin"], "--origin");
        if (origin & 1) throw usage_error{"--origin must be an even address"};
        std::string problem;
        // The limit is the room from the origin to the top of the 16-bit address space: origin
        // >FF00 leaves 0x10000 - 0xFF00 = 256 bytes.
        auto bytes = read_input(options.values["--binary"], 0x10000u - origin, problem,
                                " (the image must fit from the origin to >FFFF)");
        if (!bytes) {
            err << "kestrel-obj: " << problem << "\n";
            return 1;
        }
        input = disassembly_of_image(*bytes, origin);
    } else {
        if (options.files.size() != 1 || options.values.count("--origin"))
            throw usage_error{"disasm needs one object file, or --binary IMAGE --origin ADDR"};
        auto module = load_module(options.files[0], err);
        if (!module) return 1;
        input = disassembly_of_module(*module, options.flags.count("--entry-absolute") > 0);
    }
    const std::string source = disassemble(input);
    if (options.values.count("-o"))
        return write_outputs({{options.values["-o"], source}}, err) ? 0 : 1;
    out << source;
    return 0;
}

}  // namespace

int run_objtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help that was asked for goes to `out` with status 0; an empty command line gets the same
    // text on `err` with status 1.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << usage_text;
        return args.empty() ? 1 : 0;
    }
    try {
        int status;
        if (args[0] == "check") {
            status = check_command(args, out, err);
        } else if (args[0] == "dump") {
            status = dump_command(args, out, err);
        } else if (args[0] == "link") {
            status = link_command(args, out, err);
        } else if (args[0] == "disasm") {
            status = disasm_command(args, out, err);
        } else {
            throw usage_error{"unknown verb '" + args[0] + "'"};
        }
        // Buffered output may fail only when it is flushed, so the stream is tested afterwards; a
        // full disk then gives status 1 even though the verb itself succeeded.
        out.flush();
        if (!out) {
            err << "kestrel-obj: cannot write the standard output\n";
            return 1;
        }
        return status;
    } catch (const usage_error& e) {
        err << "kestrel-obj: " << e.message << "\n" << usage_text;
        return 1;
    }
}

}  // namespace kestrel::objtool
