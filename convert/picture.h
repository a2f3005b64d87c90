// A rectangle of palette indices, the one shape every tile and sheet takes inside the converter,
// and the cutting of sheets into tiles and back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace moxil::convert {

// The canvas colour: a blank tile, and the part of a cell a smaller tile leaves open.
constexpr uint8_t BlankColour = 16;

struct Picture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;  // row by row

    Picture() = default;
    Picture(int width, int height, uint8_t fill = BlankColour)
        : Width(width), Height(height), Pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}
    uint8_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)]; }
    uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)]; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Columns of a sheet of `count` tiles: ten to a row, fewer when there are fewer tiles.
int SheetColumns(int count);
// The tiles side by side in cells of `cell` x `cell`, row by row; a smaller tile sits at the
// top-left of its cell, and open cells and margins are BlankColour.
Picture ComposeSheet(const std::vector<Picture>& tiles, int cell);
// The first `count` cells of a sheet, row by row, each `cell` x `cell`.
std::vector<Picture> CutSheet(const Picture& sheet, int cell, int count);
// The top-left part of `picture`, `width` x `height`, padded with BlankColour where it is smaller.
Picture Crop(const Picture& picture, int width, int height);

}  // namespace moxil::convert
