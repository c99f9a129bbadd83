#include "corvane/platform/command_shell/shell_output.h"

namespace corvane {
namespace {

constexpr int kEsc = 27;
constexpr int kCtrlC = 3;

bool is_utf8_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool CapturedOutput::write(std::string_view text) {
    text_ += text;
    return true;
}

void ConsoleOutput::page_with(std::string prompt) {
    prompt_ = std::move(prompt);
    paging_ = true;
}

bool ConsoleOutput::write(std::string_view text) {
    if (stopped_) return false;
    const int columns = console_.columns() > 0 ? console_.columns() : 80;
    const int page_rows = console_.rows() > 1 ? console_.rows() - 1 : 1;
    size_t flushed = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (is_utf8_continuation(c)) continue;
        if (c != '\n' && column_ == columns) {  // the row is full: this character wraps
            ++rows_filled_;
            column_ = 0;
        }
        if (paging_ && rows_filled_ >= page_rows) {
            console_.write(text.substr(flushed, i - flushed));
            flushed = i;
            if (!pause()) return false;
        }
        if (c == '\n') {
            ++rows_filled_;
            column_ = 0;
        } else {
            ++column_;
        }
    }
    console_.write(text.substr(flushed));
    return true;
}

// Shows the page prompt and waits for a key; Esc or Ctrl-C stop the output.
bool ConsoleOutput::pause() {
    if (column_ != 0) console_.write("\n");
    console_.write(prompt_);
    int key = console_.read_key();
    console_.write("\n");
    rows_filled_ = 0;
    column_ = 0;
    if (key == kEsc || key == kCtrlC) stopped_ = true;
    return !stopped_;
}

}  // namespace corvane
