#include "corvane/platform/command_shell/command_line.h"

#include <cctype>

namespace corvane {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

bool ends_builtin_name(char c) {
    return is_blank(c) || std::string_view("/\\.:;,=+\"").find(c) != std::string_view::npos;
}

// Splits "*.txt/p" into the word and its switches.
void take_word(const std::string& word, Arguments& args) {
    size_t slash = word.find('/');
    if (slash != 0) args.words.push_back(word.substr(0, slash));
    while (slash != std::string::npos) {
        size_t next = word.find('/', slash + 1);
        std::string sw =
            word.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
        if (sw.size() == 1 && std::isalpha(static_cast<unsigned char>(sw[0]))) {
            args.switches += static_cast<char>(std::tolower(static_cast<unsigned char>(sw[0])));
        } else if (args.bad_switch.empty()) {
            args.bad_switch = "/" + sw;
        }
        slash = next;
    }
}

}  // namespace

std::string trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string to_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string to_upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::vector<std::string> split_pipeline(std::string_view line) {
    std::vector<std::string> stages;
    std::string stage;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '|' && i + 1 < line.size() && line[i + 1] == '|') {
            stage += "||";  // sh's "or", not a pipe
            ++i;
            continue;
        } else if (c == '|') {
            stages.push_back(trim(stage));
            stage.clear();
            continue;
        }
        stage += c;
    }
    stages.push_back(trim(stage));
    return stages;
}

CommandWords split_command(std::string_view stage) {
    std::string text = trim(stage);
    CommandWords words;
    size_t end = 0;
    while (end < text.size() && !ends_builtin_name(text[end])) ++end;
    words.builtin_name = to_lower(text.substr(0, end));
    words.builtin_rest = text.substr(end);
    size_t blank = 0;
    while (blank < text.size() && !is_blank(text[blank])) ++blank;
    words.program = text.substr(0, blank);
    return words;
}

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (is_blank(c) && !quoted) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

Arguments parse_arguments(std::string_view text) {
    Arguments args;
    for (const std::string& word : split_words(text)) take_word(word, args);
    return args;
}

}  // namespace corvane
