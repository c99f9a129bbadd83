// Test helpers of kestrel-obj: an object file composer written apart from the assembler's
// object writer (so hand-made modules can hold any field), a temporary folder, and runs of the
// program in-process or as the real binaries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kestrel::objtool::testing {

struct field {
    char tag;
    uint16_t word;
    std::string name = "";
};

// Records by the record-filling rules (a tag and word field never past column 63, a 6-character
// name field never past 63), checksums, sequence numbers (the record's number in 16 bits, four
// digits or more), the closing line and the end byte.
std::string compose_text(const std::vector<field>& fields, const std::string& module);
// The same fields in the compressed form (the program start '0' becomes 0x01).
std::string compose_compressed(const std::vector<field>& fields, const std::string& module);

class temp_folder {
  public:
    temp_folder();
    ~temp_folder();
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

struct tool_result {
    int status = -1;
    std::string out, err;
};

std::string read_file(const std::string& path);

tool_result run_tool(const std::vector<std::string>& args);

// Reads Intel HEX independently of the writer: ":" count, address, type, data and checksum on
// every line (its bytes sum to 0 modulo 256, failures are test failures), data records of at
// most 16 bytes, and ":00000001FF" last. Returns the bytes by address.
std::map<uint16_t, uint8_t> read_intel_hex(const std::string& text);
std::vector<uint8_t> hex_bytes(const std::string& digits);
std::vector<std::string> lines_of(const std::string& text);

// Runs a shell command line in `folder`; returns the exit status, output in "console.out".
int run_in(const temp_folder& folder, const std::string& command);

}  // namespace kestrel::objtool::testing
