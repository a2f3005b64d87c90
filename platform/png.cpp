// Indexed PNG writer on libpng.
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace moxil {

bool WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     const DacPalette& palette) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 256> plte{};
    for (size_t i = 0; i < plte.size(); ++i)
        plte[i] = {Widen6(palette[i].R), Widen6(palette[i].G), Widen6(palette[i].B)};
    png_set_PLTE(png, info, plte.data(), 256);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

}  // namespace moxil
