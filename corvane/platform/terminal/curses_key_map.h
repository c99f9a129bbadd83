// Translates what ncurses reads from the terminal into the codes a PC keyboard delivers:
// one character, or character 0 followed by the scan code for keys without a character.
// ncurses decodes the escape sequences its terminal description knows; the common
// encodings it does not know (another terminal's Home and End, say) are decoded here.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace corvane::platform {

// The PC code of a fixed ncurses key code (KEY_UP, KEY_F(1), ...); empty when the key has
// no PC counterpart.
std::string PcKeyForCursesKey(int key);

// The PC code of a character read as text. `cp437` is the character's code page 437
// number, or -1 when code page 437 has no such character.
std::string PcKeyForCursesChar(int cp437);

// The PC code of Alt with the key that types `ch` (terminals send Alt+key as Esc and the
// key): 0 + the key's scan code for letters, digits and the US punctuation keys; empty for
// anything else.
std::string PcKeyForAltChar(int ch);

// The PC code of a key sequence that ncurses left undecoded: what followed the Esc, e.g.
// "[1~" (Home in tmux and screen), "OH", "[7~" (rxvt), "[[A" (F1 on the Linux console),
// "[1;5C" (Ctrl+Right). Covers the cursor keys, Home, End, Insert, Delete, PgUp, PgDn and
// F1-F12 in the VT220, xterm, rxvt and Linux console encodings, with xterm's Shift, Alt and
// Ctrl modifiers; empty for any other sequence.
std::string PcKeyForEscapeSequence(std::string_view sequence);

class CursesKeyMap {
  public:
    // Learns the codes ncurses gave the terminal's modified cursor keys (Ctrl+Left and
    // the like, which terminfo lists under extended names). Needs the terminal set up.
    void LearnExtendedKeys();

    // Key code read by get_wch (KEY_CODE_YES) to PC code.
    std::string Translate(int key) const;

  private:
    void Learn(const std::string& name, int scan);

    std::map<int, int> extended_;  // ncurses key code -> scan code
};

}  // namespace corvane::platform
