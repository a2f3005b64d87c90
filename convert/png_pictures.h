// PNG images as pictures of palette indices. Every colour, from an indexed image's own palette
// or RGB, is looked up in the target palette at its 6-bit precision; a colour that is not there
// is refused, or with `nearest` takes the closest entry. Transparent pixels are colour 0.
#pragma once
#include <string>

#include "convert/picture.h"
#include "platform/png.h"

namespace moxil::convert {

// The largest image the converter reads: a side of 8,192 and 16 million pixels.
constexpr int MaxPngSide = 8192;
constexpr long MaxPngPixels = 16L << 20;

struct PngPicture {
    Picture Image;
    int TileCount = 0;  // the count a sheet written by the converter records; 0 when absent
};

// Decodes `bytes` (the file `path`, named in refusals) into indices of `palette`.
PngPicture DecodePng(const std::string& bytes, const DacPalette& palette, const std::string& path,
                     bool nearest = false);
// An 8-bit indexed PNG whose PLTE is `palette`; a sheet records its tile count.
std::string EncodePng(const Picture& picture, const DacPalette& palette, int tileCount = 0);

}  // namespace moxil::convert
