// PNG pictures read from bytes into plain values: the size and every pixel's colour, with an
// indexed image's own palette and indices kept. Nothing here draws, touches the display or opens
// a box: a read gives the picture or the reason it was not taken.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moxil {

// A colour as a PNG holds it: 8-bit red, green, blue and alpha (255 opaque, 0 transparent).
struct Rgba8 {
    uint8_t R = 0, G = 0, B = 0, A = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct PngImage {
    int Width = 0, Height = 0;
    bool Indexed = false;
    std::vector<Rgba8> Palette;    // indexed: the PLTE entries, with their tRNS alpha
    std::vector<uint8_t> Indices;  // indexed: one palette index a pixel, row by row
    std::vector<Rgba8> Colours;    // otherwise: one colour a pixel, row by row
    int TileCount = 0;             // the "Tile count" text a sheet records; 0 when absent

    size_t PixelCount() const { return static_cast<size_t>(Width) * static_cast<size_t>(Height); }
    Rgba8 ColourAt(size_t pixel) const { return Indexed ? Palette[Indices[pixel]] : Colours[pixel]; }
};

enum class PngStatus {
    Ok,
    NotPng,  // the bytes do not begin with the PNG signature
    TooBig,  // wider or taller than the reader was asked to take, or too many pixels
    Bad,     // a PNG that cannot be read; Reason says why
};

struct PngRead {
    PngStatus Status = PngStatus::Bad;
    PngImage Image;      // Ok only
    std::string Reason;  // otherwise: a short phrase ("the file ends inside the image")
};

// The text key a sheet's tile count is stored under.
inline constexpr const char* PngTileCountKey = "Tile count";

// Whether `bytes` begin with the eight bytes every PNG file begins with.
bool HasPngSignature(std::string_view bytes);

// Decodes a PNG of at most maxSide pixels a side and maxPixels pixels. The size is checked from
// the header before any pixel is allocated; an indexed pixel past its palette makes the file Bad.
PngRead ReadPng(std::string_view bytes, int maxSide, long maxPixels);

}  // namespace moxil
