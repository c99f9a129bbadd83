// The generator of the benchmark source: routines of instructions of every format, data tables,
// conditional blocks, sections at fixed addresses and in relocatable code, COPY files.
#pragma once

#include <string>
#include <utility>

#include "kestrel/bench/source_file.h"

namespace kestrel::bench {

// An operand as written and the bytes of its extension word.
struct operand {
    std::string text;
    int extension = 0;
};

// Writes the files into dir: BENCH.ASM with its COPY files, about target_lines in all.
class source_generator {
  public:
    source_generator(std::string dir, long target_lines)
        : dir_(std::move(dir)), target_lines_(target_lines) {}

    // Writes every file; prints a line of counts on standard error.
    void run();

  private:
    // Names of at most 6 characters: GET000, PUT000, ... and prefix plus four digits.
    static std::string routine_name(int index);
    static std::string numbered(const char* prefix, int index);

    void statement(const std::string& label, const char* operation, const std::string& operands,
                   bool remark);
    void comment(const char* text) { out_->line("* %s", text); }
    // Symbol uses stay below 22 per 100 lines (counted generously: skipped lines too), so the
    // 16-bit reference store of the cross-reference holds those of up to 290,000 lines.
    bool may_use_symbol() const { return references_ < 22 * total_lines_ / 100; }

    std::string number();
    std::string register_name(int low);  // R<low> to R15
    std::string address_symbol();
    std::string value_operand();
    operand general_operand();

    void instruction();
    void jump();
    void routine();
    void conditional_block();
    void data_table();
    void section();
    void definitions_file();
    void copy_file(int index, long lines);

    std::string dir_;
    long target_lines_;
    random_numbers random_;
    source_file* out_ = nullptr;
    long total_lines_ = 0;
    long references_ = 0;

    int routines_ = 0;         // routines written so far
    int routine_limit_ = 0;    // routines named so far, written or not
    int tables_ = 0;           // data tables written so far
    int workspaces_ = 0;       // workspaces written so far
    int loops_ = 0;            // loop labels written so far
    int stacks_ = 0;           // stack areas written so far
    int sections_ = 0;         // sections begun
    int section_bytes_ = 0;    // upper bound of the bytes placed in the current section
    int jump_distance_ = 0;    // upper bound of the bytes since the last label
    std::string jump_target_;  // the last label, target of the jumps that reach it
    bool relocatable_ = true;
};

}  // namespace kestrel::bench
