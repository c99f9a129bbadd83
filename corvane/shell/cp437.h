// Code page 437 box-drawing and symbol characters the shell paints with, by their byte.
#pragma once

namespace corvane::shell {

// Single bytes for frames and arrows, meant to be joined to a std::string; adding two of them
// directly would add numbers instead. The casts keep the byte but not the value: where char is
// signed, 196 becomes -60, so compare with these constants and not with the plain numbers.
inline constexpr char kLineHorizontal = static_cast<char>(196);     // ─
inline constexpr char kLineVertical = static_cast<char>(179);       // │
inline constexpr char kCornerTopLeft = static_cast<char>(218);      // ┌
inline constexpr char kCornerTopRight = static_cast<char>(191);     // ┐
inline constexpr char kCornerBottomLeft = static_cast<char>(192);   // └
inline constexpr char kCornerBottomRight = static_cast<char>(217);  // ┘
inline constexpr char kDoubleHorizontal = static_cast<char>(205);   // ═
inline constexpr char kDoubleVertical = static_cast<char>(186);     // ║
inline constexpr char kDoubleTopLeft = static_cast<char>(201);      // ╔
inline constexpr char kDoubleTopRight = static_cast<char>(187);     // ╗
inline constexpr char kDoubleBottomLeft = static_cast<char>(200);   // ╚
inline constexpr char kDoubleBottomRight = static_cast<char>(188);  // ╝
// Codes 16 and 17 lie in the ASCII control range, so they appear as arrows only where the output
// draws the byte's glyph.
inline constexpr char kPointerRight = static_cast<char>(16);        // ►
inline constexpr char kPointerLeft = static_cast<char>(17);         // ◄

}  // namespace corvane::shell
