// The calls from the web front end into its page (page/corvane_page.js): the picture to the
// canvas, key presses and size changes from the page, waits that give the browser its turn,
// tones to the page's Web Audio, and the end of the program.
#pragma once

#include <cstdint>
#include <string>

#include "corvane/platform/window/picture_fit.h"

namespace corvane::platform::web {

// The scale rule the page's address names (?scale=whole or fit); "" when it names none.
std::string ScaleNameOfPage();

// The room the page has for the picture, in device pixels.
struct PageRoom {
    int width = 0;
    int height = 0;
};
PageRoom RoomOnPage();

// Shows `rgba` (`width` x `height` pixels of 4 bytes, red first) on the canvas, enlarged by
// the whole factor `factor` and then shown at `place` (device pixels of the room), with the
// page's background in `border` (0xRRGGBB).
void ShowOnPage(const uint8_t* rgba, int width, int height, int factor, const PixelRect& place,
                uint32_t border);

// The next key press the page has seen: its KeyboardEvent.code and the modifier bits of
// dom_key_map.h. False when none is waiting.
bool TakeKeyFromPage(std::string& code, int& modifierBits);

// True once after the page changed its size.
bool TakeResizeFromPage();

// Gives the browser its turn for up to `milliseconds`; returns earlier when a key press
// or a size change arrives.
void WaitForPage(int milliseconds);

// A tone of `frequency` Hz `delay` seconds from now for `duration` seconds (Web Audio, once
// a key press has started it; silence before that).
void ToneOnPage(double delay, double frequency, double duration);

// Silence from `delay` seconds from now on: the tones placed after that are dropped.
void DropTonesOnPage(double delay);

// The program has ended with `status`: the page says so below the last screen.
void EndOnPage(int status);

}  // namespace corvane::platform::web
