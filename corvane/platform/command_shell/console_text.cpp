#include "corvane/platform/command_shell/console_text.h"

namespace corvane::command_shell {
namespace {

// Size of the UTF-8 sequence a lead byte starts (1 for anything that is not a lead byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool ValidSequence(const std::string& data, size_t at, size_t length) {
    if (length == 1) return false;  // a stray continuation byte or an invalid lead byte
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(data[at + k]) & 0xC0) != 0x80) return false;
    }
    return true;
}

}  // namespace

// Takes the next byte through an escape sequence: ESC and intermediates then a final byte,
// ESC [ parameters then a final byte, or ESC ] (and the other string introducers) up to BEL
// or ESC \. Returns false for a byte that is not part of a sequence.
bool ConsoleText::DropEscapeByte(unsigned char c) {
    switch (escape_) {
        case Escape::kNone:
            if (c != 0x1B) return false;
            escape_ = Escape::kStart;
            return true;
        case Escape::kStart:
            if (c == '[') {
                escape_ = Escape::kControl;
            } else if (c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_') {
                escape_ = Escape::kString;
            } else if (c < 0x20 || c > 0x2F) {
                escape_ = Escape::kNone;  // the final byte of a short sequence
                if (c >= 0x80) return false;
            }
            return true;
        case Escape::kControl:
            if (c >= 0x80) {
                escape_ = Escape::kNone;
                return false;
            }
            if (c >= 0x40 && c <= 0x7E) escape_ = Escape::kNone;
            return true;
        case Escape::kString:
            if (c == 0x07) escape_ = Escape::kNone;
            if (c == 0x1B) escape_ = Escape::kStringEscape;
            return true;
        case Escape::kStringEscape:
            escape_ = Escape::kNone;
            return true;
    }
    return false;
}

std::string ConsoleText::Clean(std::string_view chunk) {
    std::string data = pending_ + std::string(chunk);
    pending_.clear();
    std::string result;
    size_t i = 0;
    while (i < data.size()) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (DropEscapeByte(c)) {
            ++i;
            continue;
        }
        size_t length = SequenceLength(c);
        if (i + length > data.size()) {
            pending_ = data.substr(i);
            break;
        }
        if (c == '\n') {
            result += '\n';
            column_ = 0;
        } else if (c == '\t') {
            do {
                result += ' ';
                ++column_;
            } while (column_ % 8 != 0);
        } else if (c >= 0x80 && !ValidSequence(data, i, length)) {
            result += '?';
            ++column_;
            length = 1;
        } else if (c >= 0x20 && c != 0x7F) {
            result.append(data, i, length);
            ++column_;
        }
        i += length;
    }
    return result;
}

std::string ConsoleText::Finish() {
    std::string rest;
    rest.swap(pending_);
    return rest.empty() ? rest : "?";
}

}  // namespace corvane::command_shell
