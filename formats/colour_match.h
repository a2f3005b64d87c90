// A picture's colours looked up in a 256-entry palette of 6-bit values, the display's own
// precision: exactly (a colour is there when its 8-bit value rounds to an entry), or each colour
// to the nearest entry. Transparent pixels become colour 0. Pure: no display, no box.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/png_image.h"
#include "platform/png.h"

namespace moxil {

// An 8-bit value back to the nearest 6-bit one; Widen6 of a 6-bit value comes back unchanged.
constexpr uint8_t Narrow8(int v) { return static_cast<uint8_t>((v * 63 + 127) / 255); }
constexpr Rgb6 Narrow(const Rgba8& c) { return {Narrow8(c.R), Narrow8(c.G), Narrow8(c.B)}; }

// The colour a fully transparent pixel takes.
constexpr uint8_t TransparentColour = 0;

struct ColourMatch {
    std::vector<uint8_t> Pixels;  // palette indices, row by row
    int Missing = 0;              // distinct colours not in the palette (exact lookups only)
    Rgba8 FirstMissing;           // the first of them in pixel order, and that pixel
    int MissingX = 0, MissingY = 0;
};

// The picture's pixels as indices of `palette`. An indexed picture's entry keeps its own index
// where the palette holds the same colour there, so a picture written from this palette reads
// back index for index; any other colour takes the lowest index holding it. A colour no entry
// holds counts as missing and takes colour 0, unless `nearest`, when it takes the entry closest
// to it as displayed (the lowest index on a tie).
ColourMatch MatchColours(const PngImage& picture, const DacPalette& palette, bool nearest);

// An indexed picture's own palette at the display's precision, and its indices as they are
// (transparent pixels colour 0): the picture taken with its palette.
std::vector<Rgb6> OwnPalette(const PngImage& picture);
std::vector<uint8_t> OwnIndices(const PngImage& picture);

}  // namespace moxil
