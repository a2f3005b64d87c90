// PNG files for the converter's and Pixova's tests, made and read with libpng's simplified
// interface, apart from the suite's own code: RGB and indexed images to feed it, and its images
// read back as colours.
#pragma once
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace moxil::testing {

inline bool WriteRgbPng(const std::string& name, int width, int height, const std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, name.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// An indexed PNG of `indices` (row by row) with `palette` as RGBA quadruples: entries of alpha
// below 255 go into its tRNS chunk.
inline bool WriteIndexedPngFile(const std::string& name, int width, int height, const std::vector<uint8_t>& indices,
                                const std::vector<uint8_t>& palette) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size() / 4);
    return png_image_write_to_file(&image, name.c_str(), 0, indices.data(), 0, palette.data()) != 0;
}

// The image as 8-bit RGB, row by row; empty when it cannot be read.
inline std::vector<uint8_t> ReadRgbPng(const std::string& name, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, name.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

}  // namespace moxil::testing
