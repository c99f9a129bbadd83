#include "line_tidy.h"

#include <cstring>

#include "assembler_run.h"

namespace kestrel {

namespace {

// A blank right after one of these characters belongs to the operands ("LI R0, 2", "b * r11").
bool joins_after(char c) {
    return std::strchr(",+-*/&|^~<>%@(", c) != nullptr && c != '\0';
}

// A blank right before one of these characters belongs to the operands ("DATA A + 1").
bool joins_before(char c) {
    return std::strchr(",+-*/&|^<>%)", c) != nullptr && c != '\0';
}

// Text being rewritten: `out` receives the characters kept.
struct rewrite {
    rewrite(const char* text, int text_length) : in(text), length(text_length) {}
    const char* in;
    int length;
    int r = 0;  // next character of `in`
    char out[clean_line_size] = {};
    int w = 0;
    bool changed = false;
    bool cut = false;  // a ";" ended the line

    // Copies a field up to a blank; false when a ";" cut the line in it.
    bool field() {
        for (; r < length && in[r] != ' '; ++r) {
            if (in[r] == ';') return cut_line();
            out[w++] = in[r];
        }
        return true;
    }
    void blanks() {
        for (; r < length && in[r] == ' '; ++r) out[w++] = ' ';
    }
    bool cut_line() {
        changed = cut = true;
        return false;
    }
    // The operand field: quoted texts kept as they are, joining blanks dropped. Ends at the blank
    // that ends the operands (the rest, the comment, stays) or at a ";".
    void operands() {
        char quote = 0;
        for (; r < length; ++r) {
            const char c = in[r];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == ';') {
                cut_line();
                return;
            } else if (c == ' ') {
                const char next = in[r + 1];
                const bool single = next != ' ' && next != '\0' && next != ';';
                if (!single || !(joins_after(out[w - 1]) || joins_before(next))) return;
                changed = true;
                continue;
            }
            out[w++] = c;
        }
    }
};

bool only_blanks(const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ') return false;
    return true;
}

}  // namespace

void tidy_line(line_state& line) {
    const char first = line.text[0];
    if (first == '\0' || first == '*' || first == '.' || first == ';') return;
    rewrite text{line.text, line.text_length};
    if (text.field()) {
        text.blanks();
        if (text.field()) {
            text.blanks();
            text.operands();
        }
    }
    if (!text.changed) return;
    if (!text.cut) {  // the comment after the operands stays as it was
        std::memcpy(text.out + text.w, line.text + text.r,
                    static_cast<std::size_t>(line.text_length - text.r));
        text.w += line.text_length - text.r;
    }
    // A line that holds only a ";" comment is a comment line.
    if (text.cut && only_blanks(text.out, text.w)) {
        text.out[0] = ';';
        text.w = 1;
    }
    text.out[text.w] = '\0';
    if (!line.listed_apart) {
        std::memcpy(line.listed, line.text, static_cast<std::size_t>(line.text_length) + 1);
        line.listed_apart = true;
    }
    std::memcpy(line.text, text.out, static_cast<std::size_t>(text.w) + 1);
    line.text_length = text.w;
}

}  // namespace kestrel
