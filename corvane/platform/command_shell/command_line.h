// Splitting a typed command line: the pipe stages, the command name (DOS style, so that
// "cd..", "dir/w" and "echo." work) and the words and switches of the arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::command_shell {

// The stages of a pipeline, split at '|' outside quotes (but not at sh's "||") and
// trimmed of blanks.
std::vector<std::string> SplitPipeline(std::string_view line);

// A command stage split into the name the interpreter looks up and the raw text after it.
// The built-in name stops at a blank or at one of / \ . : ; , = + " (as in "cd.."); the
// program word of an external command stops only at a blank.
struct CommandWords {
    std::string builtinName;  // lower case
    std::string builtinRest;  // raw text after the built-in name
    std::string program;      // first blank-separated word
};

CommandWords SplitCommand(std::string_view stage);

// Blank-separated words; double quotes group blanks into a word and are removed.
std::vector<std::string> SplitWords(std::string_view text);

// Arguments with DOS switches taken apart: "/p", "/P/W" and "*.txt/p" give switches 'p'
// and 'w' (lower case) and the plain words. A switch of more than one letter ("/xyz") is
// kept whole in `badSwitch` so the command can name it.
struct Arguments {
    std::vector<std::string> words;
    std::string switches;
    std::string badSwitch;
};

Arguments ParseArguments(std::string_view text);

std::string Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

}  // namespace corvane::command_shell
