#include "corvane/platform/headless/snapshot.h"

#include <png.h>

#include <cstdio>
#include <fstream>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/graphics/palettes.h"
#include "corvane/platform/text_screen.h"

namespace corvane {

namespace {

constexpr int CellWidth = 9;
constexpr int CellHeight = 16;

void DrawTextCell(Picture& picture, const CharacterRom& rom, int row, int column, int scale,
                  TextCell cell) {
    std::uint32_t foreground = ToRgb888(TextColour(cell.attribute & 0x0F));
    std::uint32_t background = ToRgb888(TextColour((cell.attribute >> 4) & 0x07));
    int left = (column - 1) * CellWidth * scale;
    int top = (row - 1) * CellHeight;
    for (int y = 0; y < CellHeight; ++y) {
        auto row8 = static_cast<std::uint8_t>(rom.Row(GlyphSize::k8x16, cell.character, y));
        std::uint16_t bits = NineColumnRow(cell.character, row8);
        std::uint32_t* line = &picture.pixels[static_cast<std::size_t>((top + y) * picture.width)];
        for (int x = 0; x < CellWidth * scale; ++x) {
            bool on = (bits >> (CellWidth - 1 - x / scale)) & 1;
            line[left + x] = on ? foreground : background;
        }
    }
}

Picture RenderText(const TextScreen& screen, const CharacterRom& rom) {
    Picture picture;
    int scale = screen.Columns() == 40 ? 2 : 1;
    picture.width = screen.Columns() * CellWidth * scale;
    picture.height = screen.Rows() * CellHeight;
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
    for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= screen.Columns(); ++column) {
            DrawTextCell(picture, rom, row, column, scale, screen.Cell(row, column));
        }
    }
    return picture;
}

Picture RenderGraphics(const GraphicsScreen& graphics) {
    Picture picture;
    picture.width = graphics.Width();
    picture.height = graphics.Height();
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = graphics.Rgb(i);
    const std::uint8_t* pixels = graphics.Pixels();
    std::size_t count = static_cast<std::size_t>(picture.width * picture.height);
    picture.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) picture.pixels[i] = colours[pixels[i]];
    return picture;
}

}  // namespace

std::string TextSnapshot(const TextScreen& screen) {
    std::string out;
    for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= screen.Columns(); ++column) {
            out += Cp437ToUtf8(screen.Cell(row, column).character);
        }
        out += '\n';
    }
    return out;
}

std::string AttrSnapshot(const TextScreen& screen) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= screen.Columns(); ++column) {
            std::uint8_t a = screen.Cell(row, column).attribute;
            out += hex[a >> 4];
            out += hex[a & 0x0F];
        }
        out += '\n';
    }
    return out;
}

std::string SoundListing(const std::vector<Tone>& tones) {
    std::string out;
    char line[64];
    for (const Tone& t : tones) {
        std::snprintf(line, sizeof line, "%.4f %.2f %.4f\n", t.start,
                      static_cast<double>(t.frequency), t.duration);
        out += line;
    }
    return out;
}

Picture RenderPicture(const TextScreen& screen, const GraphicsScreen& graphics,
                      const CharacterRom& rom) {
    if (graphics.Active()) return RenderGraphics(graphics);
    return RenderText(screen, rom);
}

bool WritePng(const Picture& picture, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width * 3));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t p = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
            row[x * 3] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace corvane
