// The pure text pieces of the interpreter: DOS wildcards and target names, command-line
// splitting, time
// and date parsing, prompt codes and number formatting.
#include <gtest/gtest.h>

#include "corvane/platform/command_shell/clock_text.h"
#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/prompt_text.h"
#include "corvane/platform/command_shell/text_format.h"
#include "corvane/platform/command_shell/wildcard.h"

namespace corvane::command_shell {
namespace {

// Each case is one call of WildcardMatch. The refusals matter as much as the matches: "*.t" on
// "x.txt" has to fail because the pattern is used up while "xt" is left, and letting '*' take more
// finds no second ".t".
TEST(Wildcard, MatchesLikeDos) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // '?' takes exactly one character, so "a?c" refuses "ac". "*.*" is not read literally, or
    // "noext" would fail for want of a dot. The two "*a*b*" rows differ only in order: in
    // "xxbxxaxx" no 'b' follows the 'a'.
    const Case cases[] = {
        {"*.txt", "notes.txt", true},
        {"*.txt", "NOTES.TXT", true},
        {"*.TXT", "notes.txt", true},
        {"*.txt", "notes.txt.bak", false},
        {"*.txt", "notestxt", false},
        {"*.*", "noext", true},
        {"*.*", "a.b.c", true},
        {"*", "anything.at.all", true},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*.", "noext", true},
        {"*.", "a.txt", false},
        {"n*s.t?t", "notes.txt", true},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b*", "xxbxxaxx", false},
        {"readme", "README", true},
        {"readme", "readme.txt", false},
        {"*.t", "x.txt", false},
    };
    // The cases share one assertion line, so the streamed pattern and name are what tells which of
    // them failed.
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
    }
}

TEST(Wildcard, FormsTargetNamesLikeDos) {
    struct Case {
        const char* pattern;
        const char* name;
        const char* formed;
    };
    const Case cases[] = {
        {"*.bak", "notes.txt", "notes.bak"},
        {"*", "a.b.c", "a.b.c"},
        {"*.*", "noext", "noext"},
        {"new.*", "old.txt", "new.txt"},
        {"x?.*", "ab.c", "xb.c"},
        {"?b*.doc", "xyz.txt", "xbz.doc"},
        {"*.", "a.txt", "a"},
        {"a*.t?t", "report.txt", "aeport.txt"},
        {"*.bak", "archive.tar.gz", "archive.tar.bak"},
        {"*.bak", "noext", "noext.bak"},
        {"fixed.dat", "a.txt", "fixed.dat"},
        {"????????.x", "ab.txt", "ab.x"},
        {"*.txt", ".profile", ".profile.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyNameTemplate(c.pattern, c.name), c.formed) << c.pattern << " on " << c.name;
    }
}

TEST(CommandLine, SplitsPipelinesOutsideQuotes) {
    // The expected lists stand in parentheses because the preprocessor would take a comma inside
    // bare braces for a further macro argument.
    EXPECT_EQ(SplitPipeline("tree | more"), (std::vector<std::string>{"tree", "more"}));
    EXPECT_EQ(SplitPipeline("dir|sort|more"), (std::vector<std::string>{"dir", "sort", "more"}));
    // Quotes only hide the bar from the splitter; they stay in the stage text for the later
    // parsing of arguments.
    EXPECT_EQ(SplitPipeline("echo \"a|b\" | more"),
              (std::vector<std::string>{"echo \"a|b\"", "more"}));
    EXPECT_EQ(SplitPipeline("grep 'x|y' f"), (std::vector<std::string>{"grep 'x|y' f"}));
    // A bar at the end yields an empty last stage instead of vanishing, so a caller can tell "dir
    // |" from "dir".
    EXPECT_EQ(SplitPipeline("dir |"), (std::vector<std::string>{"dir", ""}));
    // A double bar belongs to the stage; only the single bar after it splits the line.
    EXPECT_EQ(SplitPipeline("false || ls | wc"), (std::vector<std::string>{"false || ls", "wc"}));
}

// One stage is read in two ways at once: as a built-in, whose lower-cased name may have its
// arguments glued on, and as a program, whose word runs to the next blank and keeps its case.
TEST(CommandLine, SplitsTheCommandNameDosStyle) {
    struct Case {
        const char* stage;
        const char* name;
        const char* rest;
        const char* program;
    };
    // "cd.." gives the built-in "cd" with the rest "..", yet the program word stays "cd..". A
    // stage starting with '/' has an empty built-in name and its whole text as the rest.
    // "python3.11" shows why both readings are kept: cut at the dot it would name another program.
    const Case cases[] = {
        {"dir *.txt /p", "dir", " *.txt /p", "dir"},
        {"  DIR  *.txt", "dir", "  *.txt", "DIR"},
        {"cd..", "cd", "..", "cd.."},
        {"cd\\", "cd", "\\", "cd\\"},
        {"dir/w", "dir", "/w", "dir/w"},
        {"echo.", "echo", ".", "echo."},
        {"ls -l", "ls", " -l", "ls"},
        {"/bin/ls -a", "", "/bin/ls -a", "/bin/ls"},
        {"python3.11 x.py", "python3", ".11 x.py", "python3.11"},
    };
    for (const Case& c : cases) {
        CommandWords words = SplitCommand(c.stage);
        EXPECT_EQ(words.builtinName, c.name) << c.stage;
        EXPECT_EQ(words.builtinRest, c.rest) << c.stage;
        EXPECT_EQ(words.program, c.program) << c.stage;
    }
}

// Switches are gathered as lower-case letters in the order typed, whether they stand alone, follow
// each other as in "/P/W", or are glued to a word as in "*.txt/p".
TEST(CommandLine, TakesSwitchesApart) {
    Arguments a = ParseArguments(" *.txt /p");
    EXPECT_EQ(a.words, std::vector<std::string>{"*.txt"});
    EXPECT_EQ(a.switches, "p");
    Arguments b = ParseArguments("/P/W c:\\*.*");
    EXPECT_EQ(b.words, std::vector<std::string>{"c:\\*.*"});
    EXPECT_EQ(b.switches, "pw");
    Arguments c = ParseArguments("*.txt/p");
    EXPECT_EQ(c.words, std::vector<std::string>{"*.txt"});
    EXPECT_EQ(c.switches, "p");
    // A switch of several letters is reported whole, slash included, and the words after it are
    // still collected. The quotes keep the blank inside one word and are then dropped.
    Arguments d = ParseArguments("/xyz \"two words\"");
    EXPECT_EQ(d.badSwitch, "/xyz");
    EXPECT_EQ(d.words, std::vector<std::string>{"two words"});
}

TEST(ClockText, ParsesTimes) {
    struct Case {
        const char* text;
        bool valid;
        int hour, minute, second, centisecond;
    };
    // Twelve is the special hour: "12:00 am" becomes 0 and "12:30pm" stays 12, while "5:07p" adds
    // twelve. A single fraction digit counts tenths, so ".5" is 50 centiseconds. A fraction needs
    // seconds before it, which is why "10.5" is refused, and an hour above 12 cannot carry a 'p'.
    const Case cases[] = {
        {"17:07", true, 17, 7, 0, 0},     {"5:07p", true, 17, 7, 0, 0},
        {"12:00 am", true, 0, 0, 0, 0},   {"12:30pm", true, 12, 30, 0, 0},
        {"9", true, 9, 0, 0, 0},          {"23:59:59.99", true, 23, 59, 59, 99},
        {"1:02:03.5", true, 1, 2, 3, 50}, {" 8:15:00 ", true, 8, 15, 0, 0},
        {"24:00", false, 0, 0, 0, 0},     {"12:60", false, 0, 0, 0, 0},
        {"13:00p", false, 0, 0, 0, 0},    {"1:2:3:4", false, 0, 0, 0, 0},
        {"ab", false, 0, 0, 0, 0},        {"10:", false, 0, 0, 0, 0},
        {"10.5", false, 0, 0, 0, 0},      {"100:00", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::optional<TimeOfDay> t = ParseTime(c.text);
        // ASSERT leaves the test at the first wrong verdict, so the fields below are read only
        // when a value is there.
        ASSERT_EQ(t.has_value(), c.valid) << c.text;
        // Refused texts have no fields to compare; the zeros in their rows are fillers.
        if (!t) continue;
        EXPECT_EQ(t->hour, c.hour) << c.text;
        EXPECT_EQ(t->minute, c.minute) << c.text;
        EXPECT_EQ(t->second, c.second) << c.text;
        EXPECT_EQ(t->centisecond, c.centisecond) << c.text;
    }
}

TEST(ClockText, ParsesDates) {
    struct Case {
        const char* text;
        bool valid;
        int year, month, day;
    };
    // The month comes first, and '-', '/' and '.' all separate. Two-digit years fall in both
    // centuries: 26 is 2026 and 85 is 1985. The years 1979 and 2100 are refused, as is a year of
    // three digits. 2000 is a leap year because it divides by 400, while 2026 has no 29 February.
    const Case cases[] = {
        {"12-21-2026", true, 2026, 12, 21}, {"12/21/26", true, 2026, 12, 21},
        {"1.2.85", true, 1985, 1, 2},       {"02-29-2024", true, 2024, 2, 29},
        {"02-29-2026", false, 0, 0, 0},     {"02-29-2000", true, 2000, 2, 29},
        {"13-01-2026", false, 0, 0, 0},     {"04-31-2026", false, 0, 0, 0},
        {"12-21-1979", false, 0, 0, 0},     {"12-21-2100", false, 0, 0, 0},
        {"12-21", false, 0, 0, 0},          {"12-21-026", false, 0, 0, 0},
        {"tomorrow", false, 0, 0, 0},       {"00-10-2026", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::optional<CalendarDate> d = ParseDate(c.text);
        ASSERT_EQ(d.has_value(), c.valid) << c.text;
        if (!d) continue;
        EXPECT_EQ(d->year, c.year) << c.text;
        EXPECT_EQ(d->month, c.month) << c.text;
        EXPECT_EQ(d->day, c.day) << c.text;
    }
}

// The initialisers run from year down to centisecond. TimeText ignores the date and DateText the
// time; every field but the year is padded to two digits, so 9 centiseconds show as ".09" and not
// ".9".
TEST(ClockText, ShowsTimeAndDateWithWeekday) {
    EXPECT_EQ(TimeText({2026, 12, 21, 7, 5, 3, 9}), "07:05:03.09");
    EXPECT_EQ(DateText({2026, 12, 21, 0, 0, 0, 0}), "Mon 12-21-2026");
    EXPECT_EQ(DateText({2000, 2, 29, 0, 0, 0, 0}), "Tue 02-29-2000");
    EXPECT_EQ(DateText({1980, 1, 1, 0, 0, 0, 0}), "Tue 01-01-1980");
}

TEST(PromptText, ExpandsDollarCodes) {
    // The facts are fixed here, so the expected prompts do not depend on the clock or the system
    // the test runs on.
    PromptFacts facts{"C:\\WORK\\MAIN", {2026, 12, 21, 17, 7, 0, 0}, "Linux Version 6.1"};
    struct Case {
        const char* format;
        const char* shown;
    };
    // Codes work in either case. "$h" removes the character before it, so "ab$hc" loses its 'b'.
    // An unknown code such as "$x" and a lone '$' at the end both show nothing.
    const Case cases[] = {
        {"$p$g", "C:\\WORK\\MAIN>"},
        {"$P$G", "C:\\WORK\\MAIN>"},
        {"$n$g", "C>"},
        {"$l$b$q$$", "<|=$"},
        {"$t", "17:07:00.00"},
        {"$d", "Mon 12-21-2026"},
        {"$v$_$g", "Linux Version 6.1\n>"},
        {"ab$hc", "ac"},
        {"$e[1m$g", "[1m>"},
        {"$x$", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandPrompt(c.format, facts), c.shown) << c.format;
}

// The values sit on both sides of the first comma, 999 and 1000, and the sign of -1234 must not
// count as a digit.
TEST(TextFormat, GroupsDigitsAndPads) {
    EXPECT_EQ(WithCommas(0), "0");
    EXPECT_EQ(WithCommas(999), "999");
    EXPECT_EQ(WithCommas(1000), "1,000");
    EXPECT_EQ(WithCommas(1234567), "1,234,567");
    EXPECT_EQ(WithCommas(-1234), "-1,234");
    EXPECT_EQ(PadLeft("ab", 4), "  ab");
    // These two characters take six bytes in UTF-8; a width counted in bytes would add no blanks
    // at all.
    EXPECT_EQ(PadRight("├─", 4), "├─  ");
    EXPECT_EQ(PadLeft("toolong", 3), "toolong");
}

}  // namespace
}  // namespace corvane::command_shell
