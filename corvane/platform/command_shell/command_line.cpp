/*
 * Cuts a typed line into ever smaller pieces: SplitPipeline gives the stages, SplitCommand parts a
 * stage's command name from its raw text, and ParseArguments turns argument text into words and
 * switches by way of SplitWords and TakeWord. The functions share no state and print nothing; an
 * unusable switch is handed on in `badSwitch` for the caller to report.
 */
#include "corvane/platform/command_shell/command_line.h"

#include <cctype>

namespace corvane::command_shell {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool EndsBuiltinName(char c) {
    return IsBlank(c) || std::string_view("/\\.:;,=+\"").find(c) != std::string_view::npos;
}

// Splits "*.txt/p" into the word and its switches.
void TakeWord(const std::string& word, Arguments& args) {
    size_t slash = word.find('/');
    // A word that starts with '/' holds switches only, so no plain word is added. In "*.txt/p" the
    // slash is at 5: "*.txt" becomes the word and 'p' the switch.
    if (slash != 0) args.words.push_back(word.substr(0, slash));
    while (slash != std::string::npos) {
        size_t next = word.find('/', slash + 1);
        std::string sw =
            word.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
        if (sw.size() == 1 && std::isalpha(static_cast<unsigned char>(sw[0]))) {
            args.switches += static_cast<char>(std::tolower(static_cast<unsigned char>(sw[0])));
        } else if (args.badSwitch.empty()) {
            // Only the first bad switch is kept. A lone "/" and a non-letter such as "/1" end up
            // here too.
            args.badSwitch = "/" + sw;
        }
        slash = next;
    }
}

}  // namespace

std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::vector<std::string> SplitPipeline(std::string_view line) {
    std::vector<std::string> stages;
    std::string stage;
    // The quote character now open, or 0. Only the same character closes it, so an unclosed quote
    // hides every later '|' up to the end of the line. The quotes themselves stay in the stage.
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
            stages.push_back(Trim(stage));
            stage.clear();
            continue;
        }
        stage += c;
    }
    // Added without a test, so the result has at least one stage; an empty line gives one empty
    // stage.
    stages.push_back(Trim(stage));
    return stages;
}

CommandWords SplitCommand(std::string_view stage) {
    std::string text = Trim(stage);
    CommandWords words;
    size_t end = 0;
    while (end < text.size() && !EndsBuiltinName(text[end])) ++end;
    words.builtinName = ToLower(text.substr(0, end));
    // The stopping character stays at the front of the rest: "dir/w" gives the name "dir", the
    // rest "/w" and the program "dir/w".
    words.builtinRest = text.substr(end);
    size_t blank = 0;
    while (blank < text.size() && !IsBlank(text[blank])) ++blank;
    words.program = text.substr(0, blank);
    return words;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // `inWord` is separate from the collected text so that a pair of quotes with nothing between
    // them still yields an empty word.
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

Arguments ParseArguments(std::string_view text) {
    Arguments args;
    for (const std::string& word : SplitWords(text)) TakeWord(word, args);
    return args;
}

}  // namespace corvane::command_shell
