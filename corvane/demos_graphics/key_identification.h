// The keyboard identification tool: a table of the character codes 33-254 with their
// characters, then, for every key pressed, the text the keyboard delivers, its character code
// and the name of keys without a printable character. ESC is shown, then the tool returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform {
class Platform;
class TextScreen;
}  // namespace corvane::platform

namespace corvane::demos_graphics {

using corvane::platform::Platform;
using corvane::platform::TextScreen;

// The name shown for a key text ("\x1b" gives " ESC", "\0H" gives " UP"), or nothing for a
// key without a name.
std::optional<std::string_view> KeyName(const std::string& keyText);

// The code table screen: codes 33-254 as running text, with the line that invites a key.
void DrawCodeTable(TextScreen& screen);

// The key display: character line, name line, value line and the notes for one key text.
void ShowKeyText(TextScreen& screen, const std::string& keyText);

// The tool: code table, one continue key, then the key display until ESC has been shown.
void RunKeyIdentification(Platform& platform);

}  // namespace corvane::demos_graphics
