/*
 * Turns the current screen into 32-bit pixels, either from the graphics screen when it is active
 * or else from the text cells. Graphics are converted in full on each call. Text is painted cell
 * by cell, and cellLooks in the picture remembers what each cell last showed, so the same
 * DisplayPicture should be passed in again for unchanged cells to be skipped. PrepareTextPicture
 * has to run before the cell loop, because it sizes both the pixels and that memory.
 */
#include "corvane/platform/display_picture.h"

#include <array>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/graphics/palettes.h"
#include "corvane/platform/text_screen.h"

namespace corvane::platform {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

uint32_t TextRgb(int colour) {
    return kOpaque | ToRgb888(TextColour(colour));
}

void ComposeGraphics(const GraphicsScreen& graphics, DisplayPicture& out) {
    out.width = graphics.Width();
    out.height = graphics.Height();
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    out.border = kOpaque;
    out.blinks = false;
    // Emptying this makes the next text picture start afresh; otherwise cells with unchanged keys
    // would be skipped and leave graphics pixels standing.
    out.cellLooks.clear();
    // The palette is looked up once per colour, not per pixel; a byte index cannot leave the 256
    // entries.
    std::array<uint32_t, 256> rgb{};
    for (int i = 0; i < 256; ++i) rgb[i] = kOpaque | graphics.Rgb(i);
    const uint8_t* src = graphics.Pixels();
    for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = rgb[src[i]];
}

// How one text cell is drawn: where, how wide a glyph pixel is, and what shows of it.
struct CellLook {
    int x0 = 0;
    int y0 = 0;
    int scale = 1;          // 2 in the 40-column mode
    bool showGlyph = true;  // false for a blinking cell in its dark phase
    bool showCursor = false;
};

void PaintTextCell(const CharacterRom& rom, TextCell cell, const CellLook& look,
                   DisplayPicture& out) {
    uint32_t fg = TextRgb(cell.attribute & 0x0F);
    // Only three bits choose the background, as bit 7 is the blink flag: attribute 0x9F is colour
    // 15 on 1, blinking.
    uint32_t bg = TextRgb((cell.attribute >> 4) & 0x07);
    for (int y = 0; y < 16; ++y) {
        uint16_t bits = 0;
        if (look.showGlyph) {
            uint8_t row8 = static_cast<uint8_t>(rom.Row(GlyphSize::k8x16, cell.character, y));
            bits = NineColumnRow(cell.character, row8);
        }
        // Set after the glyph bits, so the cursor shows even while a blinking character is dark.
        if (look.showCursor && y >= kCursorFirstRow && y <= kCursorLastRow) bits = 0x1FF;
        uint32_t* row = out.pixels.data() + static_cast<size_t>(look.y0 + y) * out.width + look.x0;
        for (int x = 0; x < 9; ++x) {
            // Bit 8 is the leftmost of the nine columns.
            uint32_t colour = (bits >> (8 - x)) & 1 ? fg : bg;
            for (int s = 0; s < look.scale; ++s) row[x * look.scale + s] = colour;
        }
    }
}

// What a cell shows, as a key that differs whenever its pixels differ.
uint32_t LookKey(TextCell cell, const CellLook& look) {
    // An 'A' with attribute 0x07 and its glyph shown gives 0x10741. Position and scale are left
    // out because the slot and the layout fix them.
    return cell.character | static_cast<uint32_t>(cell.attribute) << 8 |
           static_cast<uint32_t>(look.showGlyph) << 16 |
           static_cast<uint32_t>(look.showCursor) << 17;
}

// Starts `out` afresh as a text picture of `rows` x `columns` cells unless it is one already.
// cellLooks[0] holds the layout; no cell's key (below 2^18) equals the fresh entries.
void PrepareTextPicture(int rows, int columns, DisplayPicture& out) {
    // 25 rows of 80 columns give 0x80001950; the columns must stay below 256 to keep clear of the
    // rows.
    const uint32_t layout = 0x80000000u | static_cast<uint32_t>(rows << 8 | columns);
    const size_t looks = 1 + static_cast<size_t>(rows) * columns;
    // The size is compared before entry 0 is read, since after graphics the vector is empty.
    if (out.width == kTextWidth && out.height == kTextHeight && out.cellLooks.size() == looks &&
        out.cellLooks[0] == layout) {
        return;
    }
    out.width = kTextWidth;
    out.height = kTextHeight;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, kOpaque);
    out.cellLooks.assign(looks, 0xFFFFFFFFu);
    out.cellLooks[0] = layout;
}

void ComposeText(const TextScreen& text, const CharacterRom& rom, BlinkPhase phase,
                 DisplayPicture& out) {
    int columns = text.Columns();
    int scale = columns == 40 ? 2 : 1;
    // 25 rows of 16 pixels fill the height of 400; a further row would be painted past the buffer.
    int rows = text.Rows() < 25 ? text.Rows() : 25;
    PrepareTextPicture(rows, columns, out);
    out.border = TextRgb(text.BorderColour());
    out.blinks = text.CursorVisible();
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            TextCell cell = text.Cell(r, c);
            bool blinking = (cell.attribute & 0x80) != 0;
            // Gathered before the skip below, so unchanged cells still count.
            out.blinks = out.blinks || blinking;
            CellLook look;
            look.x0 = (c - 1) * 9 * scale;
            look.y0 = (r - 1) * 16;
            look.scale = scale;
            look.showGlyph = !blinking || phase.textOn;
            look.showCursor = text.CursorVisible() && phase.cursorOn && r == text.CursorRow() &&
                              c == text.CursorColumn();
            // Slot 0 is the layout, so the column counted from 1 fits as it is: with 80 columns,
            // row 2 column 1 is slot 81.
            uint32_t& shown = out.cellLooks[static_cast<size_t>(r - 1) * columns + c];
            uint32_t key = LookKey(cell, look);
            if (shown == key) continue;
            shown = key;
            PaintTextCell(rom, cell, look, out);
        }
    }
}

}  // namespace

void ComposePicture(const TextScreen& text, const GraphicsScreen& graphics, const CharacterRom& rom,
                    BlinkPhase phase, DisplayPicture& out) {
    if (graphics.Active()) {
        ComposeGraphics(graphics, out);
    } else {
        ComposeText(text, rom, phase, out);
    }
}

}  // namespace corvane::platform
