// Indexed PNG output: frames, screenshots and the asset contact sheet are written as 8-bit
// palette images whose PLTE is the 6-bit DAC palette widened to 8 bits.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moxil {

struct FileFailure;  // platform/files.h

// One palette entry as the DAC holds it: red, green, blue, each 0..63.
struct Rgb6 {
    uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const Rgb6&, const Rgb6&) = default;
};
using DacPalette = std::array<Rgb6, 256>;

// The DAC's 6-bit value as the 8-bit value a modern display gets: the top bits repeated below.
constexpr uint8_t Widen6(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

// A text chunk stored with an image: a keyword and its text.
struct PngText {
    std::string Key, Text;
};

// Width x height palette indices (row by row) as the bytes of an 8-bit indexed PNG, with the
// given text chunks; empty when libpng fails.
std::vector<uint8_t> EncodeIndexedPng(int width, int height, const uint8_t* pixels, const DacPalette& palette,
                                      const std::vector<PngText>& texts = {});
// Writes width x height palette indices (row by row) as an 8-bit indexed PNG through the
// whole-file save: a failure leaves what was there and nothing beside it, and a target that is
// not a regular file (a pipe, a device) is refused. The failure, or nothing.
std::optional<FileFailure> WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                                           const DacPalette& palette);

}  // namespace moxil
