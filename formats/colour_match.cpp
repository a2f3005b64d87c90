// Colour lookup: each distinct colour is looked up once, so a large picture of few colours costs
// one table probe a pixel.
#include "formats/colour_match.h"

#include <limits>
#include <unordered_map>

namespace moxil {
namespace {

// Alpha is left out, so pixels that differ only in alpha share one lookup and count as one colour.
uint32_t Key(const Rgba8& c) { return (uint32_t{c.R} << 16) | (uint32_t{c.G} << 8) | c.B; }

// -1 when no entry holds the colour.
int LowestHolding(const DacPalette& palette, const Rgb6& c) {
    for (int i = 0; i < 256; ++i)
        if (palette[static_cast<size_t>(i)] == c) return i;
    return -1;
}

// Entries are widened to 8 bits and compared by squared distance. The strict less-than keeps the
// lowest index on a tie.
int Nearest(const DacPalette& palette, const Rgba8& c) {
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < 256; ++i) {
        const Rgb6 e = palette[static_cast<size_t>(i)];
        const long dr = long{Widen6(e.R)} - c.R, dg = long{Widen6(e.G)} - c.G, db = long{Widen6(e.B)} - c.B;
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

ColourMatch MatchColours(const PngImage& picture, const DacPalette& palette, bool nearest) {
    ColourMatch match;
    match.Pixels.resize(picture.PixelCount());
    // Per palette entry for an indexed picture, per colour otherwise; -1 marks a missing colour
    // (only while not `nearest`).
    std::vector<int> byEntry;
    if (picture.Indexed) {
        byEntry.resize(picture.Palette.size());
        for (size_t i = 0; i < picture.Palette.size(); ++i) {
            const Rgb6 c = Narrow(picture.Palette[i]);
            // The entry's own index is tried first because the palette may repeat a colour: if 3
            // and 7 are equal, picture entry 7 stays 7 instead of becoming 3. Picture entries from
            // 256 up have no counterpart and go straight to the search.
            const int own = i < 256 && palette[i] == c ? static_cast<int>(i) : LowestHolding(palette, c);
            // The distance is taken from the unrounded 8-bit colour, not from c.
            byEntry[i] = own >= 0 || !nearest ? own : Nearest(palette, picture.Palette[i]);
        }
    }
    std::unordered_map<uint32_t, int> byColour;
    std::unordered_map<uint32_t, bool> counted;
    for (size_t p = 0; p < match.Pixels.size(); ++p) {
        const Rgba8 c = picture.ColourAt(p);
        // Skipped before the lookup, so a transparent pixel never counts as missing. An alpha of 1
        // is already looked up like an opaque pixel.
        if (c.A == 0) {
            match.Pixels[p] = TransparentColour;
            continue;
        }
        int index = 0;
        if (picture.Indexed) {
            index = byEntry[picture.Indices[p]];
        } else {
            // The 0 is a placeholder overwritten just below; a -1 is kept too, so a missing colour
            // is not searched for again.
            const auto [at, fresh] = byColour.try_emplace(Key(c), 0);
            if (fresh) {
                at->second = LowestHolding(palette, Narrow(c));
                if (at->second < 0 && nearest) at->second = Nearest(palette, c);
            }
            index = at->second;
        }
        if (index < 0) {
            // Missing goes up only when the colour is new to the set, and the old value 0 picks
            // out the first one. With a width of 320, pixel 325 gives x 5, y 1.
            if (counted.try_emplace(Key(c), true).second && match.Missing++ == 0) {
                match.FirstMissing = c;
                match.MissingX = static_cast<int>(p % static_cast<size_t>(picture.Width));
                match.MissingY = static_cast<int>(p / static_cast<size_t>(picture.Width));
            }
            // Without this the cast below would turn -1 into 255.
            index = 0;
        }
        match.Pixels[p] = static_cast<uint8_t>(index);
    }
    return match;
}

std::vector<Rgb6> OwnPalette(const PngImage& picture) {
    std::vector<Rgb6> own;
    for (const Rgba8& c : picture.Palette) own.push_back(Narrow(c));
    return own;
}

// Each index must lie inside the picture's palette, as its entry's alpha is read here.
std::vector<uint8_t> OwnIndices(const PngImage& picture) {
    std::vector<uint8_t> indices(picture.Indices);
    for (size_t p = 0; p < indices.size(); ++p)
        if (picture.Palette[indices[p]].A == 0) indices[p] = TransparentColour;
    return indices;
}

}  // namespace moxil
