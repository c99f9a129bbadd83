// The table of built-in command names and what they share: the argument and drive checks
// and the one-key questions.
#include <cctype>

#include "corvane/platform/command_shell/builtins.h"
#include "corvane/platform/command_shell/text_format.h"

namespace corvane::command_shell {
namespace {

// Help texts: what the command does (the line HELP lists), then its forms.
constexpr std::string_view kCdHelp =
    "Displays the name of or changes the current directory.\n\n"
    "CHDIR [drive:][path]\nCHDIR[..]\nCD [drive:][path]\nCD[..]\n\n"
    "  ..   Specifies that you want to change to the parent directory.\n\n"
    "Type CD without parameters to display the current drive and directory.\n";
constexpr std::string_view kClsHelp = "Clears the screen.\n\nCLS\n";
constexpr std::string_view kCopyHelp =
    "Copies one or more files to another location.\n\n"
    "COPY source [destination] [/Y]\n\n"
    "  source       Specifies the file or files to be copied (wildcards allowed).\n"
    "  destination  Specifies the directory and/or filename for the new file(s).\n"
    "  /Y           Replaces existing files without asking.\n\n"
    "To append files, specify a single file for destination, but multiple files\n"
    "for source (using wildcards).\n";
constexpr std::string_view kDateHelp =
    "Displays or sets the date.\n\nDATE [mm-dd-yy]\n\n"
    "Type DATE without parameters to display the current date setting and\n"
    "a prompt for a new one.  Press ENTER to keep the same date.\n";
constexpr std::string_view kDelHelp =
    "Deletes one or more files.\n\n"
    "DEL [drive:][path]filename [/P]\nERASE [drive:][path]filename [/P]\n\n"
    "  [drive:][path]filename  Specifies the file(s) to delete (wildcards allowed).\n"
    "  /P                      Prompts for confirmation before deleting each file.\n";
constexpr std::string_view kDirHelp =
    "Displays a list of files and subdirectories in a directory.\n\n"
    "DIR [drive:][path][filename] [/P] [/W]\n\n"
    "  /P  Pauses after each screenful of information.\n"
    "  /W  Uses wide list format.\n";
constexpr std::string_view kEchoHelp =
    "Displays messages, or turns the prompt on or off.\n\n"
    "ECHO [ON | OFF]\nECHO [message]\nECHO.\n\n"
    "Type ECHO without parameters to display the current echo setting.\n";
constexpr std::string_view kExitHelp = "Quits the command interpreter.\n\nEXIT\n";
constexpr std::string_view kHelpHelp =
    "Provides help information for the commands.\n\nHELP [command]\n\n"
    "  command  Displays help information on that command (as command /?).\n";
constexpr std::string_view kMdHelp =
    "Creates a directory.\n\nMKDIR [drive:]path\nMD [drive:]path\n";
constexpr std::string_view kMemHelp = "Displays the amount of used and free memory.\n\nMEM\n";
constexpr std::string_view kModeHelp =
    "Displays the status of the console and the parallel and serial ports.\n\nMODE\n";
constexpr std::string_view kMoreHelp =
    "Displays output one screen at a time.\n\n"
    "MORE [drive:][path]filename\ncommand-name | MORE\n";
constexpr std::string_view kPromptHelp =
    "Changes the command prompt.\n\nPROMPT [text]\n\n"
    "  $P  Current drive and path     $G  > (greater-than sign)\n"
    "  $N  Current drive              $L  < (less-than sign)\n"
    "  $T  Current time               $B  | (pipe)\n"
    "  $D  Current date               $Q  = (equal sign)\n"
    "  $V  Version                    $$  $ (dollar sign)\n"
    "  $_  Line end                   $H  Backspace\n\n"
    "Type PROMPT without parameters to reset the prompt to $P$G.\n";
constexpr std::string_view kRdHelp =
    "Removes (deletes) a directory.\n\nRMDIR [drive:]path\nRD [drive:]path\n\n"
    "The directory must be empty.\n";
constexpr std::string_view kRenHelp =
    "Renames a file or files.\n\n"
    "RENAME [drive:][path]filename1 filename2\nREN [drive:][path]filename1 filename2\n\n"
    "Note that you cannot specify a new drive or path for your destination file.\n"
    "Wildcards in filename2 take the characters of filename1 (REN *.TXT *.BAK).\n";
constexpr std::string_view kSetHelp =
    "Displays, sets, or removes environment variables of this command interpreter.\n\n"
    "SET [variable=[string]]\n\n"
    "  variable  Specifies the environment-variable name.\n"
    "  string    Specifies a series of characters to assign to the variable.\n\n"
    "Type SET without parameters to display the current environment variables.\n"
    "The programs the interpreter starts receive them; they end with the interpreter.\n";
constexpr std::string_view kTimeHelp =
    "Displays or sets the system time.\n\nTIME [hh:mm[:ss[.cc]][a|p]]\n\n"
    "Type TIME with no parameters to display the current time setting and a prompt\n"
    "for a new one.  Press ENTER to keep the same time.\n";
constexpr std::string_view kTreeHelp =
    "Graphically displays the directory structure of a drive or path.\n\n"
    "TREE [drive:][path] [/F] [/A]\n\n"
    "  /F  Displays the names of the files in each directory.\n"
    "  /A  Uses ASCII instead of extended characters.\n";
constexpr std::string_view kTypeHelp =
    "Displays the contents of a text file.\n\nTYPE [drive:][path]filename\n";
constexpr std::string_view kVerHelp =
    "Displays the version of the operating system.\n\nVER [/R]\n\n"
    "  /R  Also says what the command interpreter is.\n";
constexpr std::string_view kVolHelp =
    "Displays the disk volume label and serial number.\n\nVOL [drive:]\n";

// One row ties a typed name to its function and its help text. The views point at string literals,
// so they stay valid for the whole run.
struct BuiltinEntry {
    std::string_view name;
    BuiltinCommand command;
    std::string_view help;
};

// A command with two names has two rows sharing function and help, as "cd" and "chdir" do. Names
// must be in lower case because the lookup compares them exactly, and HELP prints the rows in this
// order, so a new row belongs at its alphabetical place.
constexpr BuiltinEntry kBuiltins[] = {
    {"cd", CdCommand, kCdHelp},
    {"chdir", CdCommand, kCdHelp},
    {"cls", ClsCommand, kClsHelp},
    {"copy", CopyCommand, kCopyHelp},
    {"date", DateCommand, kDateHelp},
    {"del", DelCommand, kDelHelp},
    {"dir", DirCommand, kDirHelp},
    {"echo", EchoCommand, kEchoHelp},
    {"erase", DelCommand, kDelHelp},
    {"exit", ExitCommand, kExitHelp},
    {"help", HelpCommand, kHelpHelp},
    {"md", MdCommand, kMdHelp},
    {"mem", MemCommand, kMemHelp},
    {"mkdir", MdCommand, kMdHelp},
    {"mode", ModeCommand, kModeHelp},
    {"more", MoreCommand, kMoreHelp},
    {"prompt", PromptCommand, kPromptHelp},
    {"rd", RdCommand, kRdHelp},
    {"ren", RenCommand, kRenHelp},
    {"rename", RenCommand, kRenHelp},
    {"rmdir", RdCommand, kRdHelp},
    {"set", SetCommand, kSetHelp},
    {"time", TimeCommand, kTimeHelp},
    {"tree", TreeCommand, kTreeHelp},
    {"type", TypeCommand, kTypeHelp},
    {"ver", VerCommand, kVerHelp},
    {"vol", VolCommand, kVolHelp},
};

// Linear search for an exact, case-sensitive match. The pointer leads into the constant table, so
// callers may keep it; null means that no row has the name.
const BuiltinEntry* FindEntry(std::string_view name) {
    for (const BuiltinEntry& entry : kBuiltins) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

constexpr int kEsc = 27;
constexpr int kCtrlC = 3;

}  // namespace

BuiltinCommand FindBuiltin(std::string_view name) {
    const BuiltinEntry* entry = FindEntry(name);
    return entry ? entry->command : nullptr;
}

// An unknown name gives an empty view, which HelpCommand takes as "no help available"; a row with
// an empty help text would look the same.
std::string_view BuiltinHelp(std::string_view name) {
    const BuiltinEntry* entry = FindEntry(name);
    return entry ? entry->help : std::string_view();
}

// A plain substring search that knows nothing of words or quotes, so "/?" counts even in the
// middle of a word or between quotes.
bool AsksForHelp(std::string_view rest) {
    return rest.find("/?") != std::string_view::npos;
}

// HELP [command]: the commands with what each does, or the help of one.
void HelpCommand(CommandContext& context) {
    // No switch is allowed here, so "HELP /p" ends with "Invalid switch - /P". CheckedArguments
    // has already written the message when it returns nothing.
    std::optional<Arguments> args = CheckedArguments(context, "", 0, 1);
    if (!args) return;
    if (!args->words.empty()) {
        // The typed word is lowered to match the table, so "HELP DIR" finds the row "dir".
        std::string_view help = BuiltinHelp(ToLower(args->words[0]));
        context.out.Write(help.empty() ? "Help not available for this command\n" : help);
        return;
    }
    context.out.Write("For more information on a specific command, type HELP command-name\n");
    for (const BuiltinEntry& entry : kBuiltins) {
        // The summary is the text before the first line end, "Clears the screen." for CLS. A help
        // text must therefore start with a one-line description; without any line end the whole
        // text would be listed.
        std::string_view summary = entry.help.substr(0, entry.help.find('\n'));
        // The longest names, such as "rename", have six letters and so fit the width of 9. A false
        // result from Write ends the listing at once.
        if (!context.out.Write(PadRight(ToUpper(entry.name), 9) + std::string(summary) + "\n"))
            return;
    }
}

// Drive 0 stands for a path typed without a drive. Only capital letters are compared, so the
// caller has to pass the letter in upper case: 'c' would be answered with "Invalid drive".
bool DriveUsable(CommandContext& context, char drive) {
    if (drive == 0 || drive == 'C') return true;
    if (drive != 'A' && drive != 'B') {
        context.out.Write("Invalid drive\n");
        return false;
    }
    // A diskette drive with no diskette: Retry asks again, Abort or Fail (or Esc) give
    // up; other keys are ignored.
    for (;;) {
        // The question starts with a line end so that it does not run on from text already on the
        // line. It goes to the console, while "Invalid drive" goes to the command's output.
        std::string question =
            std::string("\nNot ready reading drive ") + drive + "\nAbort, Retry, Fail?";
        // Esc and Ctrl-C come back as 'a', so they give up just as Abort does. Retry merely
        // repeats the question: no answer makes A: or B: usable, and the loop can only end with
        // false.
        if (AskLetter(context.console, question, "arf", 'a') != 'r') return false;
    }
}

std::optional<Arguments> CheckedArguments(CommandContext& context, std::string_view allowed,
                                          size_t minWords, size_t maxWords) {
    // The checks run in a fixed order, switches first, then too few words, then too many, and only
    // the first failure is reported.
    Arguments args = ParseArguments(context.rest);
    std::string bad = args.badSwitch;
    for (char sw : args.switches) {
        // A switch of several letters found by the parser takes precedence; otherwise the first
        // letter outside `allowed` is kept. With `allowed` "pw", the text "/p/x" gives the
        // switches "px", 'p' passes, and the message names "/X".
        if (bad.empty() && allowed.find(sw) == std::string_view::npos) bad = std::string("/") + sw;
    }
    if (!bad.empty()) {
        context.out.Write("Invalid switch - " + ToUpper(bad) + "\n");
        return std::nullopt;
    }
    if (args.words.size() < minWords) {
        context.out.Write("Required parameter missing\n");
        return std::nullopt;
    }
    // The index is valid because there are more than `maxWords` words, and it picks the first
    // surplus one: with a maximum of 1, "a b c" names "b".
    if (args.words.size() > maxWords) {
        context.out.Write("Too many parameters - " + args.words[maxWords] + "\n");
        return std::nullopt;
    }
    return args;
}

// Checking the drive may hold a dialogue with the user. When nothing is returned the user has
// already been told or asked, so the caller can simply stop.
std::optional<DosPath> OnUsableDrive(CommandContext& context, const std::string& word) {
    DosPath target = SplitDrive(word);
    if (!DriveUsable(context, target.drive)) return std::nullopt;
    return target;
}

// An `answer` of 0 means "none yet" and keeps the loop reading, so `onStop` must not be 0 or Esc
// could never end it.
char AskLetter(ShellConsole& console, const std::string& question, std::string_view letters,
               char onStop) {
    console.Write(question);
    char answer = 0;
    while (answer == 0) {
        int key = console.ReadKey();
        // Codes from 256 up are turned into 0 and ignored. Without this the cast to char below
        // could make a letter of them: 353 would become 97, which is 'a'.
        int letter = key < 256 ? std::tolower(key) : 0;
        if (letter != 0 && letters.find(static_cast<char>(letter)) != std::string_view::npos)
            answer = static_cast<char>(letter);
        // Tested after the letters, so a stop key always yields `onStop`, which need not be one of
        // `letters`.
        if (key == kEsc || key == kCtrlC) answer = onStop;
    }
    // Echoes the resulting answer, not the key pressed: Esc at the drive question shows "a", and
    // 'R' shows "r".
    console.Write(std::string(1, answer) + "\n");
    return answer;
}

}  // namespace corvane::command_shell
