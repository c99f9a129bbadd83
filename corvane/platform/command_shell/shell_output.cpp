/*
 * Counts the screen rows that text fills while passing it on, and holds it back at a page prompt
 * when a page is full. Write walks through the text and hands it to the console in slices, cut
 * where Pause has to step in. Row, column and stop state carry over between calls, so a line may
 * arrive in pieces.
 */
#include "corvane/platform/command_shell/shell_output.h"

namespace corvane::command_shell {
namespace {

constexpr int kEsc = 27;
constexpr int kCtrlC = 3;

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool CapturedOutput::Write(std::string_view text) {
    text_ += text;
    return true;
}

void ConsoleOutput::PageWith(std::string prompt) {
    prompt_ = std::move(prompt);
    paging_ = true;
}

bool ConsoleOutput::Write(std::string_view text) {
    if (stopped_) return false;
    const int columns = console_.Columns() > 0 ? console_.Columns() : 80;
    const int pageRows = console_.Rows() > 1 ? console_.Rows() - 1 : 1;
    size_t flushed = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Skipping these bytes makes columns count characters, and keeps a slice from ending
        // inside one.
        if (IsUtf8Continuation(c)) continue;
        if (c != '\n' && column_ == columns) {  // the row is full: this character wraps
            ++rowsFilled_;
            column_ = 0;
        }
        // The test comes before the character is counted, so the prompt appears only when more
        // text follows a full page: with 25 rows, the 24th line end alone does not pause.
        if (paging_ && rowsFilled_ >= pageRows) {
            console_.Write(text.substr(flushed, i - flushed));
            flushed = i;
            if (!Pause()) return false;
        }
        if (c == '\n') {
            ++rowsFilled_;
            column_ = 0;
        } else {
            ++column_;
        }
    }
    console_.Write(text.substr(flushed));
    return true;
}

// Shows the page prompt and waits for a key; Esc or Ctrl-C stop the output.
bool ConsoleOutput::Pause() {
    // column_ can be nonzero here when PageWith was called in mid-row after a page had already
    // filled.
    if (column_ != 0) console_.Write("\n");
    console_.Write(prompt_);
    int key = console_.ReadKey();
    console_.Write("\n");
    rowsFilled_ = 0;
    column_ = 0;
    if (key == kEsc || key == kCtrlC) stopped_ = true;
    return !stopped_;
}

}  // namespace corvane::command_shell
