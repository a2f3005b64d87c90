// PNG files for the converter's tests, made and read with libpng's simplified interface, apart
// from the converter's own code: RGB images to feed it, and its images read back as colours.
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
