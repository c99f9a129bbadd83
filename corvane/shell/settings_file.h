// "Menu.dat": the one-line text form of MenuSettings. Writing gives the exact bytes the
// shell has always written; reading is tolerant of whatever another program or a damaged
// disk left there and never yields values that the menu cannot paint with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "corvane/shell/menu_settings.h"

namespace corvane::shell {

inline constexpr const char* kSettingsFileName = "Menu.dat";

// The file's bytes for a record: seven numbers each followed by ",", the quoted character,
// CR LF.
std::string FormatSettings(const MenuSettings& settings);

// Reads the first line of the file's bytes. Returns nothing when the line holds fewer than
// eight items, a number item that is not a number, or an empty text. Values outside the
// editor's ranges are brought into range (see ClampSettings).
std::optional<MenuSettings> ParseSettings(std::string_view bytes);

// Colours and the top position are clamped to their ranges, a NaN takes the field's default,
// and a non-zero switch becomes 1.
MenuSettings ClampSettings(const MenuSettings& settings);

// File access in the current directory. Reading returns nothing when the file is missing,
// unreadable or malformed; writing returns false when the file cannot be written, and then
// sets `failure` (may be null) to a line naming the file by its full path and giving the
// system's reason: "Cannot write /home/ann/Menu.dat: Permission denied".
std::optional<MenuSettings> ReadSettingsFile(const std::string& path);
bool WriteSettingsFile(const std::string& path, const MenuSettings& settings,
                       std::string* failure = nullptr);

}  // namespace corvane::shell
