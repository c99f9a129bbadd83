/*
 * Checks the picture, then drives libpng through header, rows and trailer, converting one row at a
 * time, with a single cleanup path for success and failure.
 */
#include "corvane/platform/picture_png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace corvane::platform {

bool WritePng(const DisplayPicture& picture, const std::string& path) {
    const int width = picture.width;
    const int height = picture.height;
    const std::vector<uint32_t>& pixels = picture.pixels;
    // Tested before the file is opened, so an unusable picture leaves an existing file at `path`
    // untouched.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png != nullptr && info != nullptr;
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    // libpng reports an error by jumping back here, where setjmp then returns non-zero and writing
    // is skipped. `row` is built earlier so that the jump bypasses no destructor.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t p = pixels[static_cast<size_t>(y) * width + x];
                row[x * 3] = static_cast<png_byte>(p >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(p);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed even when `ok` is false; a failed final flush
    // also yields false.
    return std::fclose(file) == 0 && ok;
}

}  // namespace corvane::platform
