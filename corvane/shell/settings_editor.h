// The " Menu " menu: editing the colours, the background character and the top position of
// the menu, toggling the three switches, and saving the record to "Menu.dat". Each edit
// shows its prompt page over the menu screen and takes effect at the next menu call.
#pragma once

#include <string_view>

#include "corvane/shell/menu_settings.h"

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

// Runs the operation of code 11-19 on `settings`; other codes change nothing. Saving to a
// file that cannot be written throws RuntimeFailure.
void EditSettings(platform::Platform& platform, MenuSettings& settings, int code);

// The number an answer starts with, as the line input's answers are read: a sign, digits
// with a point, an exponent; 0 when the answer does not start with a number.
double LeadingNumber(std::string_view answer);

}  // namespace corvane::shell
