// The console the command interpreter talks to: text out, keys and lines in, screen size.
// The interpreter knows nothing of the machine model; the platform adapts its text screen
// and keyboard to this interface.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::command_shell {

// Key values returned by ShellConsole::ReadKey: a plain key is its character code (1-255,
// code page 437, Enter 13, Esc 27, Backspace 8, Ctrl-C 3); an extended key (character 0
// followed by a scan code) is kShellExtendedKey + scan code.
inline constexpr int kShellExtendedKey = 256;

// The terminal a console lends to a program: its descriptors for reading and writing.
struct LentTerminal {
    int input = -1;
    int output = -1;
};

class ShellConsole {
  public:
    virtual ~ShellConsole() = default;

    // Writes UTF-8 text at the cursor. '\n' is a line end (cursor to column 1 of the next
    // row, scrolling at the bottom); the text holds no other control characters.
    virtual void Write(std::string_view text) = 0;

    // Waits for one key, without echo, and returns it (see the key values above).
    virtual int ReadKey() = 0;

    // Takes one waiting Ctrl-C or Esc out of the keys typed ahead and returns true; other
    // waiting keys stay, in order, for whoever reads next (the next prompt, a pager). While
    // a program runs, the interpreter calls this about every 50 ms, so that Ctrl-C or Esc
    // can stop the program and the front end can keep its display alive. The default never
    // finds one.
    virtual bool TakeStopKey() { return false; }

    // Reads one line with editing: typed characters are echoed, Backspace deletes, Enter
    // ends the line and moves the cursor to the next row. Returns the line as UTF-8,
    // without the Enter.
    virtual std::string ReadLine() = 0;

    // Reads the command line of the interactive prompt: as ReadLine, and a console that
    // can edit within the line also brings back the lines of `history` (UTF-8, oldest
    // first). Ctrl-C there drops the line: the result is empty.
    virtual std::string ReadCommandLine(const std::vector<std::string>& history) {
        (void)history;
        return ReadLine();
    }

    // A console shown on a real terminal can lend it to a program that needs one (an
    // editor, a pager, top): LendTerminal gives the screen up and puts the terminal's own
    // modes back, ReclaimTerminal takes it again and shows the console anew. The default
    // lends nothing; programs then run with their output captured.
    virtual std::optional<LentTerminal> LendTerminal() { return std::nullopt; }
    virtual void ReclaimTerminal() {}

    // True when programs started here see no terminal at all and the user cannot see one
    // either (a window): a program that fails may have needed one, and the interpreter
    // says so.
    virtual bool ProgramsSeeNoTerminal() const { return false; }

    // Clears the screen, cursor to row 1, column 1.
    virtual void Clear() = 0;

    // Screen size in text rows and columns; paging uses Rows() - 1 lines per page.
    virtual int Rows() const = 0;
    virtual int Columns() const = 0;
};

}  // namespace corvane::command_shell
