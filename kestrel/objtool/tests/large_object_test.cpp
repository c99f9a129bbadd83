// An object file of more than 12,000 records, written by kestrel from a generated source,
// through check, dump, link and disasm: records from 10,000 on carry five-digit sequence
// numbers. The program is 57 overlaid banks at >0000 and a relocatable part behind them; the
// same source split into two modules of fewer than 10,000 records each links to the same image.
#include <gtest/gtest.h>

#include <cstdio>

#include "kestrel/objtool/tests/objtool_test_support.h"

namespace kestrel::objtool::testing {
namespace {

const std::string kestrel = "'" KESTREL_BINARY "'";
const std::string obj = "'" KESTREL_OBJ_BINARY "'";

constexpr int banks = 57;
constexpr int bank_words = 2048;  // >0000 to >0FFF
constexpr int payload_lines = 3580;
constexpr int per_line = 8;
constexpr int payload_words = payload_lines * per_line;
constexpr unsigned base = 0x1000;

// Every filler and payload word is >4000 or more (no jump or branch when disassembled).
uint16_t filler_word(int bank, int i) {
    return static_cast<uint16_t>(0x4000 + (bank * bank_words + i) * 40503u % 0xC000);
}

// Payload word k of line j: a reference to a label of the payload or an absolute value.
bool refers(int j, int k) {
    return (j + k) % 3 == 0;
}
int referred_line(int j, int k) {
    return (j * 37 + k) % payload_lines;
}
uint16_t payload_value(int j, int k) {
    return static_cast<uint16_t>(0x4000 + (j * per_line + k) * 7919u % 0xC000);
}

std::string label(int j) {
    char text[8];
    std::snprintf(text, sizeof text, "P%05d", j);
    return text;
}

std::string hex_item(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, ">%04X", value);
    return text;
}

std::string filler_source() {
    std::string text;
    for (int bank = 0; bank < banks; ++bank) {
        text += "       AORG >0000\n";
        for (int i = 0; i < bank_words; i += per_line) {
            text += "       DATA ";
            for (int k = 0; k < per_line; ++k)
                text += (k ? "," : "") + hex_item(filler_word(bank, i + k));
            text += "\n";
        }
    }
    return text;
}

// The DEF lines (every 20th label) and the relocatable part.
std::string payload_source() {
    std::string defs, text = "       RORG\n";
    for (int j = 0, n = 0; j < payload_lines; j += 20, ++n)
        defs += (n % 8 ? "," : (n ? "\n       DEF  " : "       DEF  ")) + label(j);
    for (int j = 0; j < payload_lines; ++j) {
        text += label(j) + " DATA ";
        for (int k = 0; k < per_line; ++k) {
            text += k ? "," : "";
            text += refers(j, k) ? label(referred_line(j, k)) : hex_item(payload_value(j, k));
        }
        text += "\n";
    }
    return defs + "\n" + text;
}

// The image worked out from the generator: the last bank at >0000, the payload at `base`.
std::string expected_image() {
    std::string image;
    const auto put = [&](uint16_t word) {
        image += static_cast<char>(word >> 8);
        image += static_cast<char>(word & 0xFF);
    };
    for (int i = 0; i < bank_words; ++i) put(filler_word(banks - 1, i));
    for (int j = 0; j < payload_lines; ++j) {
        for (int k = 0; k < per_line; ++k) {
            put(refers(j, k) ? static_cast<uint16_t>(base + referred_line(j, k) * per_line * 2)
                             : payload_value(j, k));
        }
    }
    return image;
}

class LargeObject : public ::testing::Test {
  protected:
    void run(const std::string& command) {
        const int status = run_in(folder, command);
        ASSERT_EQ(status, 0) << command << "\n" << folder.read("console.out");
    }
    void assemble(const std::string& name, const std::string& options) {
        run(kestrel + " " + name + " " + options);
        const std::string listing = folder.read(name + ".LST");
        ASSERT_NE(listing.find("No Errors"), std::string::npos)
            << name << "\n"
            << listing.substr(listing.size() - std::min<size_t>(listing.size(), 1500));
    }
    // Records of a text object file: its lines but the closing line.
    int records(const std::string& name) {
        const std::string text = folder.read(name);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
    }
    // The DEFINITION lines of a map without their module column.
    std::vector<std::string> definitions(const std::string& map) {
        std::vector<std::string> lines;
        bool in_list = false;
        for (const std::string& line : lines_of(folder.read(map))) {
            if (line.empty()) in_list = false;
            if (in_list) lines.push_back(line.substr(0, 20));
            if (line.rfind("DEFINITION", 0) == 0) in_list = true;
        }
        return lines;
    }
    temp_folder folder;
};

TEST_F(LargeObject, TwelveThousandRecordsThroughEveryVerb) {
    const std::string filler = filler_source(), payload = payload_source();
    folder.write("BIG.ASM", "       IDT  'BIG'\n" + filler + payload + "       END\n");
    folder.write("BIGB.ASM", folder.read("BIG.ASM"));
    folder.write("BIG1.ASM", "       IDT  'BIG1'\n" + filler + "       END\n");
    folder.write("BIG2.ASM", "       IDT  'BIG2'\n" + payload + "       END\n");
    assemble("BIG", "-T5000");
    assemble("BIG1", "");
    assemble("BIG2", "-T5000");
    const int big_records = records("BIG.OBJ");
    ASSERT_GE(big_records, 12000);
    ASSERT_LT(records("BIG1.OBJ"), 10000);
    ASSERT_LT(records("BIG2.OBJ"), 10000);
    std::printf("BIG.OBJ %d records, BIG1.OBJ %d, BIG2.OBJ %d\n", big_records, records("BIG1.OBJ"),
                records("BIG2.OBJ"));

    run(obj + " check BIG.OBJ");
    const int words = banks * bank_words + payload_words;
    EXPECT_NE(folder.read("console.out")
                  .find("BIG.OBJ: ok, " + std::to_string(big_records) + " records, " +
                        std::to_string(words) + " words, module BIG\n"),
              std::string::npos)
        << folder.read("console.out");

    // The last payload word, at relocatable >DFBE, stands in a record past 12,000.
    run("sh -c \"" + obj + " dump BIG.OBJ >BIG.DUMP\"");
    const std::string dump = folder.read("BIG.DUMP");
    const size_t last = dump.find("word at relocatable >DFBE, ");
    ASSERT_NE(last, std::string::npos)
        << dump.substr(dump.size() - std::min<size_t>(dump.size(), 3000));
    const std::string line = dump.substr(dump.rfind('\n', last) + 1, 90);
    EXPECT_EQ(line.substr(0, 2), "12") << line;
    EXPECT_NE(line.find(hex_item(payload_value(payload_lines - 1, per_line - 1))),
              std::string::npos)
        << line;
    EXPECT_NE(
        dump.find("module BIG, relocatable length >DFC0 (57280 bytes), " + std::to_string(words) +
                  " words in " + std::to_string(big_records) + " records, text form\n"),
        std::string::npos);
    EXPECT_NE(dump.find("definitions (179)\n"), std::string::npos);

    run(obj + " link --base '>1000' -o BIG.bin --map BIG.map BIG.OBJ");
    run(obj + " link --base '>1000' -o SPLIT.bin --map SPLIT.map BIG1.OBJ BIG2.OBJ");
    EXPECT_TRUE(folder.read("BIG.bin") == expected_image());
    EXPECT_TRUE(folder.read("SPLIT.bin") == expected_image());
    EXPECT_EQ(definitions("BIG.map"), definitions("SPLIT.map"));
    EXPECT_EQ(definitions("BIG.map").size(), 179u);

    assemble("BIGB", "-T5000 -B");
    run(obj + " check BIGB.OBJ");
    run(obj + " link --base '>1000' -o BIGB.bin BIGB.OBJ");
    EXPECT_TRUE(folder.read("BIGB.bin") == expected_image());

    run(obj + " disasm BIG.OBJ -o AGAIN.ASM");
    assemble("AGAIN", "");
    EXPECT_TRUE(folder.read("AGAIN.OBJ") == folder.read("BIG.OBJ"));
}

}  // namespace
}  // namespace kestrel::objtool::testing
