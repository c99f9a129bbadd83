// Picks terminal colour numbers for 0xRRGGBB colours: the nearest entry of the xterm
// 256-colour cube and grey ramp, or of the 16 PC text colours on smaller terminals, and
// the curses number of a PC text colour (curses orders red and blue the other way round).
#pragma once

#include <cstdint>

namespace corvane::platform {

// The squared distance of two colours in RGB.
int ColourDistance(uint32_t a, uint32_t b);

// The brightness of a colour, 0-255 (Rec. 601 weights).
int Brightness(uint32_t rgb);

// The standard VGA colour of PC text colour 0-15.
uint32_t PcColourRgb(int pcColour);

// Nearest of the 240 fixed xterm colours 16-255 (the first 16 vary between terminals).
int NearestXterm256(uint32_t rgb);

// Nearest PC text colour 0-15 (by its standard VGA colour).
int NearestPcColour(uint32_t rgb);

// The curses colour number (0-7, plus 8 for the bright half) showing PC colour 0-15.
int CursesColourForPc(int pcColour);

}  // namespace corvane::platform
