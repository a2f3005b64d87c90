// PNG images in the converter: read through the formats' PNG reader and colour lookup, written
// through the platform's indexed PNG encoder.
#include "convert/png_pictures.h"

#include <cstdio>

#include "convert/refusal.h"
#include "formats/colour_match.h"
#include "formats/png_image.h"

namespace moxil::convert {
namespace {

// Turns PNG bytes into palette indices and back. DecodePng has the reader unpack the image within
// the size limits, matches its colours to the palette, and refuses the file if some have no match.
// EncodePng writes the indices with the palette and can record a tile count in a text entry.
std::string Hex(const Rgba8& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.R, c.G, c.B);
    return text;
}

}  // namespace

PngPicture DecodePng(const std::string& bytes, const DacPalette& palette, const std::string& path, bool nearest) {
    const PngRead read = ReadPng(bytes, MaxPngSide, MaxPngPixels);
    // The refusing cases have no break: they rely on Refuse not returning, or control would run on
    // into the next case.
    switch (read.Status) {
        case PngStatus::Ok: break;
        case PngStatus::NotPng: Refuse(path, "is not a PNG image");
        case PngStatus::TooBig: Refuse(path, read.Reason + ", larger than 8192 on a side or 16 million pixels");
        case PngStatus::Bad: Refuse(path, "is not a readable PNG image: " + read.Reason);
    }
    const ColourMatch match = MatchColours(read.Image, palette, nearest);
    if (match.Missing > 0) {
        // The message names the first missing colour itself, so the rest are counted as one fewer.
        const std::string others =
            match.Missing > 1 ? " (and " + std::to_string(match.Missing - 1) + " other colours)" : "";
        Refuse(path, "pixel (" + std::to_string(match.MissingX) + ", " + std::to_string(match.MissingY) + ") has colour " +
                         Hex(match.FirstMissing) + ", which is not in the palette" + others +
                         "; --nearest takes the nearest colours");
    }
    PngPicture result;
    result.TileCount = read.Image.TileCount;
    result.Image = Picture(read.Image.Width, read.Image.Height);
    // Replaces the blank fill; the matched pixels must number Width x Height, since Picture
    // indexes them by its own width.
    result.Image.Pixels = match.Pixels;
    return result;
}

std::string EncodePng(const Picture& picture, const DacPalette& palette, int tileCount) {
    std::vector<PngText> texts;
    // A count of zero or less writes no entry.
    if (tileCount > 0) texts.push_back({PngTileCountKey, std::to_string(tileCount)});
    const std::vector<uint8_t> bytes = EncodeIndexedPng(picture.Width, picture.Height, picture.Pixels.data(), palette, texts);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace moxil::convert
