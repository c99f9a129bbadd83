// Output of the benchmark source generator: deterministic pseudo-random numbers and a source
// file that counts its lines.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kestrel::bench {

// Deterministic pseudo-random numbers, so every run of the benchmark reads the same source.
class random_numbers {
  public:
    int below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int>(state_ % static_cast<uint32_t>(n));
    }
    bool chance(int percent) { return below(100) < percent; }

  private:
    uint32_t state_ = 2463534242u;
};

// One source file being written; counts its lines.
class source_file {
  public:
    source_file(const std::string& path, long& total)
        : file_(std::fopen(path.c_str(), "w")), total_(total) {
        if (!file_) {
            std::perror(path.c_str());
            std::exit(1);
        }
    }
    ~source_file() { std::fclose(file_); }
    source_file(const source_file&) = delete;
    source_file& operator=(const source_file&) = delete;

    void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        std::vfprintf(file_, format, args);
        va_end(args);
        std::fputc('\n', file_);
        ++lines_;
        ++total_;
    }
    long lines() const { return lines_; }

  private:
    std::FILE* file_;
    long& total_;  // lines of all files together
    long lines_ = 0;
};

}  // namespace kestrel::bench
