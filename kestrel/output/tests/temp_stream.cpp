/*
 * Reads a tmpfile() stream back on request, then returns to its end so that later writes append.
 */
#include "kestrel/output/tests/temp_stream.h"

namespace kestrel::testing {

temp_stream::temp_stream() : file_(tmpfile()) {}

temp_stream::~temp_stream() {
    if (file_ != nullptr) fclose(file_);
}

std::string temp_stream::contents() {
    fflush(file_);
    // A failed ftell gives -1, which is treated as empty.
    long end = ftell(file_);
    std::string text(static_cast<size_t>(end < 0 ? 0 : end), '\0');
    rewind(file_);
    size_t got = fread(text.data(), 1, text.size(), file_);
    text.resize(got);
    fseek(file_, 0, SEEK_END);
    return text;
}

}  // namespace kestrel::testing
