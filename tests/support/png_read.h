// Reading back the PNGs the program writes: the header's bit depth and colour type, and the
// pixels as RGB.
#pragma once
#include <png.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace moxil::testing {

struct ReadPng {
    bool Ok = false;
    int Width = 0, Height = 0;
    int BitDepth = 0, ColourType = 0;  // 8 and 3 for an 8-bit indexed image
    std::vector<uint8_t> Rgb;          // 3 bytes a pixel, row by row
    uint32_t At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * Width + x) * 3;
        return uint32_t(Rgb[i]) << 16 | uint32_t(Rgb[i + 1]) << 8 | Rgb[i + 2];
    }
};

inline ReadPng ReadPngFile(const std::string& path) {
    ReadPng out;
    std::ifstream in(path, std::ios::binary);
    std::string head(26, '\0');
    if (!in.read(head.data(), 26)) return out;
    out.BitDepth = static_cast<uint8_t>(head[24]);
    out.ColourType = static_cast<uint8_t>(head[25]);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    out.Rgb.resize(PNG_IMAGE_SIZE(image));
    out.Ok = png_image_finish_read(&image, nullptr, out.Rgb.data(), 0, nullptr) != 0;
    return out;
}

}  // namespace moxil::testing
