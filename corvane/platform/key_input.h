// The keyboard of the machine model: a buffer of waiting keys that the front end fills, the
// non-blocking poll (INKEY$), waiting for one key, and line input with echo and editing.
// A key is one character, or character 0 followed by the scan code of an extended key.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace corvane::platform {

class FrontEnd;
class TextScreen;

// Scan codes of the extended keys (the second character after "\0").
namespace scan {
constexpr int Home = 71;
constexpr int Up = 72;
constexpr int PageUp = 73;
constexpr int Left = 75;
constexpr int Right = 77;
constexpr int End = 79;
constexpr int Down = 80;
constexpr int PageDown = 81;
constexpr int Insert = 82;
constexpr int Delete = 83;
constexpr int F1 = 59;  // F1-F10 are 59-68
constexpr int F10 = 68;
constexpr int F11 = 133;
constexpr int F12 = 134;
}  // namespace scan

// Plain characters with a name.
namespace key {
constexpr char Backspace = 8;
constexpr char Tab = 9;
constexpr char Enter = 13;
constexpr char Escape = 27;
}  // namespace key

// The two-character form of an extended key: "\0" followed by the scan code.
std::string ExtendedKey(int scanCode);

// Waiting keys, oldest first. Front ends push, KeyInput pops.
class KeyBuffer {
  public:
    void Push(std::string key);  // "x" or "\0" + scan code; an empty key is ignored
    void PushCharacter(unsigned char c);
    void PushExtended(int scanCode);
    bool Empty() const { return keys_.empty(); }
    std::size_t Size() const { return keys_.size(); }
    std::string Pop();  // "" when empty
    // Removes the oldest waiting `key` and returns true; false when none is waiting.
    bool Take(std::string_view key);
    void Clear() { keys_.clear(); }

  private:
    std::deque<std::string> keys_;
};

class KeyInput {
  public:
    KeyInput(FrontEnd& frontEnd, TextScreen& screen);

    // Returns at once: "" when no key waits, one character, or "\0" + scan code.
    std::string Poll();
    // Moves the keys that have arrived into the buffer, taking none of them.
    void Pump();
    // The same while a program of the command interpreter runs (FrontEnd::PumpKeysWhileBusy).
    void PumpWhileBusy();

    // Waits for exactly one key, without echo, and returns it.
    std::string WaitKey();

    // Rests up to `seconds`, or until a key arrives, which stays unread (at once when one is
    // waiting). For loops that poll the keyboard on every pass and redraw what they show:
    // a short rest per pass keeps them from holding a processor while nobody types.
    void RestUntilKey(double seconds);

    // Writes `prompt`, then "? " unless `suppressQuestionMark`, reads a line with echo
    // (Backspace edits, Esc clears, Enter ends, extended keys are ignored) and returns it
    // without leading and trailing blanks. An answer with a comma is refused: "Redo from
    // start" is written on the next row and the prompt is asked again.
    std::string LineInput(std::string_view prompt, bool suppressQuestionMark = false);

    // As LineInput, but returns the whole line, commas included, and never adds "? ".
    std::string WholeLineInput(std::string_view prompt);

    KeyBuffer& Buffer() { return buffer_; }
    const KeyBuffer& Buffer() const { return buffer_; }

  private:
    std::string ReadLine();
    void EraseLast();  // moves the cursor back one cell and blanks it

    FrontEnd& frontEnd_;
    TextScreen& screen_;
    KeyBuffer buffer_;
};

}  // namespace corvane::platform
