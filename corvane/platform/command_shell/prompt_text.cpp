/*
 * Expands a prompt format in one pass from left to right, appending to a result string. A dollar
 * sign takes the character after it as a code, in either case, and other characters are copied as
 * they are. Path, time and version come from the facts passed in, so the caller decides how fresh
 * they are.
 */
#include "corvane/platform/command_shell/prompt_text.h"

#include <cctype>

#include "corvane/platform/command_shell/clock_text.h"

namespace corvane::command_shell {
namespace {

// Steps back over UTF-8 continuation bytes to the lead byte, so the two bytes C3 A9 go together;
// empty text stays empty.
void DropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

std::string ExpandPrompt(const std::string& format, const PromptFacts& facts) {
    std::string result;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '$') {
            result += format[i];
            continue;
        }
        // A lone dollar sign at the end has no code after it and is dropped.
        if (++i == format.size()) break;
        switch (std::tolower(static_cast<unsigned char>(format[i]))) {
            case 'p':
                result += facts.path;
                break;
            case 'g':
                result += '>';
                break;
            case 'l':
                result += '<';
                break;
            case 'b':
                result += '|';
                break;
            case 'q':
                result += '=';
                break;
            case '$':
                result += '$';
                break;
            case 'n':
                result += facts.path.substr(0, 1);
                break;
            case 't':
                result += TimeText(facts.now);
                break;
            case 'd':
                result += DateText(facts.now);
                break;
            case 'v':
                result += facts.version;
                break;
            case '_':
                result += '\n';
                break;
            case 'h':
                // This works on the expanded text, so after $P it removes the last character of
                // the path.
                DropLastCharacter(result);
                break;
            default:
                break;
        }
    }
    return result;
}

}  // namespace corvane::command_shell
