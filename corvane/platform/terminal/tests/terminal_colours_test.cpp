/*
 * Checks that 24-bit RGB values map to the expected xterm-256 index or PC colour, and that PC
 * colour numbers map to curses ones.
 */
#include "corvane/platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(TerminalColours, Xterm256PicksCubeAndGreys) {
    EXPECT_EQ(NearestXterm256(0x000000), 16);
    EXPECT_EQ(NearestXterm256(0xFFFFFF), 231);
    EXPECT_EQ(NearestXterm256(0xFF0000), 196);
    EXPECT_EQ(NearestXterm256(0x0000FF), 21);
    // Cube levels 0x5F, 0x87 and 0xAF are steps 1, 2 and 3, giving index 67.
    EXPECT_EQ(NearestXterm256(0x5F87AF), 16 + 36 * 1 + 6 * 2 + 3);
    EXPECT_EQ(NearestXterm256(0x808080), 244);  // grey 128 is ramp step 12
    EXPECT_EQ(NearestXterm256(0x121212), 233);
}

TEST(TerminalColours, NearestPcColourFindsTheTextColours) {
    EXPECT_EQ(NearestPcColour(0x000000), 0);
    EXPECT_EQ(NearestPcColour(0x0000AA), 1);
    EXPECT_EQ(NearestPcColour(0xAA5500), 6);
    EXPECT_EQ(NearestPcColour(0xFFFF55), 14);
    EXPECT_EQ(NearestPcColour(0xF0F0F0), 15);
    EXPECT_EQ(NearestPcColour(0x0000F0), 1);
    EXPECT_EQ(NearestPcColour(0x4040FF), 9);
}

TEST(TerminalColours, CursesOrderSwapsRedAndBlue) {
    // Bits 0 and 2 trade places and bit 3 stays: 1 becomes 4, 9 becomes 12.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(CursesColourForPc(pc), expected[pc]) << pc;
}

}  // namespace
}  // namespace corvane::platform
