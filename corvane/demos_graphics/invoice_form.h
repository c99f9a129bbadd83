// The invoice form: a full-screen data-entry layout (header fields, five item lines, totals,
// payment details, function-key lines) in double and single box-drawing characters with
// coloured entry fields. It only shows the form: ESC returns, every other key is discarded.
#pragma once

namespace corvane::platform {
class Platform;
class TextScreen;
}  // namespace corvane::platform

namespace corvane::demos_graphics {

using corvane::platform::Platform;
using corvane::platform::TextScreen;

// Draws the whole form on a screen cleared in black.
void DrawInvoiceForm(TextScreen& screen);

// The demonstration: the form, then keys are read and discarded until ESC.
void ShowInvoiceForm(Platform& platform);

}  // namespace corvane::demos_graphics
