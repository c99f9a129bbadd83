#include "corvane/platform/command_shell/console_text.h"

namespace corvane {
namespace {

// Size of the UTF-8 sequence a lead byte starts (1 for anything that is not a lead byte).
size_t sequence_length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool valid_sequence(const std::string& data, size_t at, size_t length) {
    if (length == 1) return false;  // a stray continuation byte or an invalid lead byte
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(data[at + k]) & 0xC0) != 0x80) return false;
    }
    return true;
}

}  // namespace

std::string ConsoleText::clean(std::string_view chunk) {
    std::string data = pending_ + std::string(chunk);
    pending_.clear();
    std::string result;
    size_t i = 0;
    while (i < data.size()) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        size_t length = sequence_length(c);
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
        } else if (c >= 0x80 && !valid_sequence(data, i, length)) {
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

std::string ConsoleText::finish() {
    std::string rest;
    rest.swap(pending_);
    return rest.empty() ? rest : "?";
}

}  // namespace corvane
