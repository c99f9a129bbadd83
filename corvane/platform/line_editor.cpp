#include "corvane/platform/line_editor.h"

#include <algorithm>
#include <string_view>

#include "corvane/platform/key_input.h"
#include "corvane/platform/text_screen.h"

namespace corvane::platform {
namespace {

constexpr std::size_t kMaxLineLength = 255;
constexpr std::size_t kTabWidth = 8;
constexpr char kCtrlC = 3;

// The line being edited and where it stands on the screen. Positions on the screen are
// counted as cells from the top-left corner, row by row.
class LineEdit {
  public:
    LineEdit(TextScreen& screen, const std::vector<std::string>& history)
        : screen_(screen), history_(history), recalled_(history.size()) {
        start_ = CursorCell();
    }

    // Carries out one key; false once the line has ended.
    bool Take(const std::string& key, EditedLine* result);

  private:
    int CursorCell() const {
        int row = screen_.CursorRow() - 1 + (screen_.ScrollPending() ? 1 : 0);
        return row * screen_.Columns() + screen_.CursorColumn() - 1;
    }
    void MoveTo(std::size_t index) {
        int cell = start_ + static_cast<int>(index);
        screen_.Locate(cell / screen_.Columns() + 1, cell % screen_.Columns() + 1);
    }
    void Redraw(std::size_t blanks);
    void Replace(std::string text);
    void Insert(const std::string& text);
    bool TakeExtended(int scanCode);
    void Recall(int step);

    TextScreen& screen_;
    const std::vector<std::string>& history_;
    std::size_t recalled_;  // index into history_; its size for the line being typed
    std::string line_;
    std::size_t cursor_ = 0;
    bool overwrite_ = false;
    int start_ = 0;
};

// Writes the line from its start, then `blanks` blanks over what a shorter line left
// behind. Writing may scroll the screen; where the writing ended tells where the line
// starts now.
void LineEdit::Redraw(std::size_t blanks) {
    MoveTo(0);
    // One character at a time: a text that does not fit the row would start a new one.
    std::string shown = line_ + std::string(blanks + 1, ' ');
    for (char c : shown) screen_.Print(std::string_view(&c, 1), false);
    start_ = CursorCell() - static_cast<int>(line_.size() + blanks + 1);
    MoveTo(cursor_);
}

void LineEdit::Replace(std::string text) {
    std::size_t before = line_.size();
    line_ = std::move(text);
    line_.resize(std::min(line_.size(), kMaxLineLength));
    cursor_ = line_.size();
    Redraw(before > line_.size() ? before - line_.size() : 0);
}

void LineEdit::Insert(const std::string& text) {
    std::size_t room = kMaxLineLength - (overwrite_ ? cursor_ : line_.size());
    std::string part = text.substr(0, std::min(text.size(), room));
    if (overwrite_) {
        line_.replace(cursor_, std::min(part.size(), line_.size() - cursor_), part);
    } else {
        line_.insert(cursor_, part);
    }
    cursor_ += part.size();
    Redraw(0);
}

void LineEdit::Recall(int step) {
    if (step < 0 && recalled_ == 0) return;
    if (step > 0 && recalled_ >= history_.size()) return;
    recalled_ += step;
    Replace(recalled_ < history_.size() ? history_[recalled_] : std::string());
}

bool LineEdit::TakeExtended(int scanCode) {
    std::size_t before = line_.size();
    switch (scanCode) {
        case scan::Left:
            cursor_ -= cursor_ > 0 ? 1 : 0;
            break;
        case scan::Right:
            cursor_ += cursor_ < line_.size() ? 1 : 0;
            break;
        case scan::Home:
            cursor_ = 0;
            break;
        case scan::End:
            cursor_ = line_.size();
            break;
        case scan::Insert:
            overwrite_ = !overwrite_;
            return true;
        case scan::Delete:
            if (cursor_ < line_.size()) line_.erase(cursor_, 1);
            break;
        case scan::Up:
            Recall(-1);
            return true;
        case scan::Down:
            Recall(1);
            return true;
        default:
            return true;
    }
    Redraw(before - line_.size());
    return true;
}

bool LineEdit::Take(const std::string& key, EditedLine* result) {
    if (key.size() == 2 && key[0] == '\0') return TakeExtended(static_cast<unsigned char>(key[1]));
    if (key.size() != 1) return true;
    char c = key[0];
    if (c == key::Enter || c == kCtrlC) {
        MoveTo(line_.size());
        screen_.Print(c == kCtrlC ? "^C" : "", true);
        result->text = c == kCtrlC ? std::string() : line_;
        result->cancelled = c == kCtrlC;
        return false;
    }
    if (c == key::Backspace) {
        if (cursor_ == 0) return true;
        line_.erase(--cursor_, 1);
        Redraw(1);
    } else if (c == key::Escape) {
        Replace("");
    } else if (c == key::Tab) {
        int column = (start_ + static_cast<int>(cursor_)) % screen_.Columns();
        Insert(std::string(kTabWidth - column % kTabWidth, ' '));
    } else if (static_cast<unsigned char>(c) >= 32) {
        Insert(key);
    }
    return true;
}

}  // namespace

EditedLine EditLine(KeyInput& keys, TextScreen& screen, const std::vector<std::string>& history) {
    bool cursorWasVisible = screen.CursorVisible();
    screen.ShowCursor(true);
    LineEdit edit(screen, history);
    EditedLine result;
    while (edit.Take(keys.WaitKey(), &result)) {
    }
    screen.ShowCursor(cursorWasVisible);
    return result;
}

}  // namespace corvane::platform
