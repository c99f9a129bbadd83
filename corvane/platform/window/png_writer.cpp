/*
 * Writes pixels row by row through libpng, and derives an unused file name from a time. Writing
 * succeeds only when both libpng and the closing of the file do; the name search creates nothing.
 */
#include "corvane/platform/window/png_writer.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace corvane {

bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png != nullptr && info != nullptr;
    // Built before setjmp, so a jump out of libpng cannot skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    // libpng reports an error by jumping back here; the second return clears ok and falls through
    // to the shared cleanup.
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
    // Runs after success and failure alike, and accepts the null pointers a failed creation
    // leaves.
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even when ok is false; its result also
    // reveals buffered data that could not be written.
    return std::fclose(file) == 0 && ok;
}

std::string NextScreenshotName(long long now) {
    time_t t = static_cast<time_t>(now);
    tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "corvane-%Y%m%d-%H%M%S", &local);
    std::string name = std::string(stamp) + ".png";
    struct stat info {};
    for (int n = 2; stat(name.c_str(), &info) == 0; ++n) {
        name = std::string(stamp) + "-" + std::to_string(n) + ".png";
    }
    return name;
}

}  // namespace corvane
