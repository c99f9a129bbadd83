// One screen line built cell by cell: a run of blanks into which single characters, runs of
// one character and texts are placed at 1-based columns. The text-mode demonstrations build
// their frames, tracks and scales this way and print each line in one piece.
#pragma once

#include <string>
#include <string_view>

namespace corvane::demos_graphics {

class TextLine {
  public:
    explicit TextLine(int width) : text_(static_cast<std::size_t>(width), ' ') {}

    // Character `code` (code page 437) at `column`; columns outside the line are ignored.
    TextLine& Put(int column, int code) { return Fill(column, column, code); }

    // Character `code` in columns `first` to `last`.
    TextLine& Fill(int first, int last, int code) {
        for (int c = first; c <= last; ++c) {
            if (c >= 1 && c <= Width()) text_[static_cast<std::size_t>(c - 1)] = Byte(code);
        }
        return *this;
    }

    // `text` from `column` on, cut at the end of the line.
    TextLine& Text(int column, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            int c = column + static_cast<int>(i);
            if (c >= 1 && c <= Width()) text_[static_cast<std::size_t>(c - 1)] = text[i];
        }
        return *this;
    }

    int Width() const { return static_cast<int>(text_.size()); }
    const std::string& Str() const { return text_; }

  private:
    static char Byte(int code) { return static_cast<char>(static_cast<unsigned char>(code)); }

    std::string text_;
};

// `count` copies of character `code`.
inline std::string Repeat(int code, int count) {
    return std::string(static_cast<std::size_t>(count > 0 ? count : 0),
                       static_cast<char>(static_cast<unsigned char>(code)));
}

}  // namespace corvane::demos_graphics
