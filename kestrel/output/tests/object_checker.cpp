#include "object_checker.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace kestrel::testing {

namespace {

const std::string module_line_tail = "    KESTREL v2.1" + std::string(25, ' ');

// Width of the name after a tag's word, or -1 for an unknown tag.
int name_width(char tag) {
    switch (tag) {
        case '0':
        case 'K':
        case 0x01:
            return 8;
        case '1':
        case '9':
        case 'A':
        case 'B':
        case 'C':
            return 0;
        case '3':
        case '4':
        case '5':
        case '6':
        case 'G':
        case 'H':
            return 6;
        default:
            return -1;
    }
}

bool parse_hex(const std::string& text, size_t at, uint16_t& value) {
    if (at + 4 > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + 4; ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        value = static_cast<uint16_t>(value * 16 + digit);
    }
    return true;
}

// True when `text` ends at `at` with the four-digit number `expected`.
bool is_sequence(const std::string& text, size_t at, int expected) {
    char digits[16];
    snprintf(digits, sizeof digits, "%04d", expected);
    return text.size() == at + 4 && text.compare(at, 4, digits) == 0;
}

bool fail(object_check& result, const std::string& problem) {
    result.ok = false;
    result.problem = "record " + std::to_string(result.records) + ": " + problem;
    return false;
}

// The closing line: module name, date, time, banner and the record count.
bool check_module_line(object_check& result, const std::string& line) {
    result.module_line = line;
    // ":" 6 blanks, 8 name, 2 blanks, 8 date, 2 blanks, 8 time, banner, 4 digits
    const size_t banner_at = 1 + 6 + 8 + 2 + 8 + 2 + 8;
    if (line.size() != banner_at + module_line_tail.size() + 4 ||
        line.compare(0, 7, ":      ") != 0) {
        return fail(result, "bad closing line '" + line + "'");
    }
    const std::string date = line.substr(17, 8), time = line.substr(27, 8);
    bool date_ok = date[2] == '-' && date[5] == '-' && time[2] == ':' && time[5] == ':';
    for (int i : {0, 1, 3, 4, 6, 7}) date_ok = date_ok && isdigit(date[i]) && isdigit(time[i]);
    if (!date_ok || line.compare(15, 2, "  ") != 0 || line.compare(25, 2, "  ") != 0) {
        return fail(result, "bad date or time in closing line '" + line + "'");
    }
    if (line.compare(banner_at, module_line_tail.size(), module_line_tail) != 0 ||
        !is_sequence(line, banner_at + module_line_tail.size(), result.records)) {
        return fail(result, "closing line does not end with the record count: '" + line + "'");
    }
    return true;
}

// Parses the fields of one text record; `first` allows the program-start tag.
bool check_text_record(object_check& result, const std::string& line, bool first) {
    if (line.size() != 77) return fail(result, "length " + std::to_string(line.size()));
    unsigned sum = 0;
    size_t at = 0;
    while (true) {
        if (at >= 72) return fail(result, "no checksum field");
        const char tag = line[at];
        sum += static_cast<unsigned char>(tag);
        if (tag == '7') {
            uint16_t checksum;
            if (!parse_hex(line, at + 1, checksum)) return fail(result, "bad checksum digits");
            if (((sum + checksum) & 0xFFFF) != 0) return fail(result, "checksum mismatch");
            if (line[at + 5] != 'F') return fail(result, "no F after checksum");
            at += 6;
            break;
        }
        const int width = name_width(tag);
        if (width < 0 || tag == 0x01) return fail(result, std::string("unknown tag ") + tag);
        if ((tag == '0' || tag == 'K') != (first && at == 0))
            return fail(result, "program start field out of place");
        object_field field;
        field.tag = tag;
        field.record = result.records;
        if (!parse_hex(line, at + 1, field.word)) return fail(result, "bad word digits");
        for (size_t i = at + 1; i < at + 5; ++i) sum += static_cast<unsigned char>(line[i]);
        field.name = line.substr(at + 5, width);
        for (char c : field.name) sum += static_cast<unsigned char>(c);
        const size_t end = at + 5 + width;
        const size_t limit = width == 8 ? 65 : 63;
        if (end > limit) return fail(result, "field ends beyond column " + std::to_string(limit));
        result.fields.push_back(field);
        at = end;
    }
    if (line.find_first_not_of(' ', at) != 73) return fail(result, "padding is not blanks to 73");
    if (!is_sequence(line, 73, result.records)) return fail(result, "bad sequence number");
    return true;
}

}  // namespace

object_check check_text_object(const std::string& contents, bool end_byte) {
    object_check result;
    std::string body = contents;
    if (end_byte) {
        if (body.empty() || static_cast<unsigned char>(body.back()) != 0xFF) {
            fail(result, "missing end byte 0xFF");
            return result;
        }
        body.pop_back();
    }
    size_t at = 0;
    while (at < body.size()) {
        const size_t end = body.find('\n', at);
        if (end == std::string::npos) {
            fail(result, "line without line end");
            return result;
        }
        const std::string line = body.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line[0] == ':') {
            if (at != body.size()) {
                fail(result, "text after the closing line");
                return result;
            }
            result.ok = check_module_line(result, line);
            return result;
        }
        if (!check_text_record(result, line, result.records == 0)) return result;
        ++result.records;
    }
    fail(result, "no closing line");
    return result;
}

object_check check_compressed_object(const std::string& contents) {
    object_check result;
    size_t at = 0;
    while (at < contents.size()) {
        if (contents[at] == ':') {
            const size_t end = contents.find('\n', at);
            if (end == std::string::npos || end + 1 != contents.size()) {
                fail(result, "closing line not at the very end");
                return result;
            }
            result.ok = check_module_line(result, contents.substr(at, end - at));
            return result;
        }
        // The text form's column count: 5 per tag and word, plus the names.
        int column = 0;
        while (at < contents.size() && contents[at] != 'F') {
            const char tag = contents[at];
            const int width = name_width(tag);
            if (width < 0 || (tag == 0x01) != (result.records == 0 && column == 0)) {
                fail(result, "unknown or misplaced tag " + std::to_string(tag & 0xFF));
                return result;
            }
            if (at + 3 + width > contents.size()) {
                fail(result, "truncated field");
                return result;
            }
            object_field field;
            field.tag = tag;
            field.record = result.records;
            field.word = static_cast<uint16_t>((static_cast<unsigned char>(contents[at + 1]) << 8) |
                                               static_cast<unsigned char>(contents[at + 2]));
            field.name = contents.substr(at + 3, width);
            column += 5 + width;
            if (column > (width == 8 ? 65 : 63)) {
                fail(result, "field beyond its last column");
                return result;
            }
            result.fields.push_back(field);
            at += 3 + width;
        }
        column += 5;
        const size_t blanks = column < 72 ? 72 - column : 0;
        const std::string tail = contents.substr(at, 1 + blanks + 5);
        if (tail.size() != 1 + blanks + 5 || tail.find_first_not_of(' ', 1) != 1 + blanks ||
            tail.back() != '\n' ||
            !is_sequence(tail.substr(0, tail.size() - 1), 1 + blanks, result.records)) {
            fail(result, "bad record end");
            return result;
        }
        at += tail.size();
        ++result.records;
    }
    fail(result, "no closing line");
    return result;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace kestrel::testing
