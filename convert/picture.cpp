// Sheets of tiles.
#include "convert/picture.h"

#include <algorithm>

namespace moxil::convert {
namespace {

// Lays tiles out as a sheet and cuts a sheet back into tiles. ComposeSheet crops or pads each tile
// to the cell with Crop, then pastes it in place; Crop is itself a paste onto a blank picture.
// CutSheet follows the same row-by-row order.
void Paste(Picture& onto, const Picture& picture, int left, int top) {
    // Clips at the right and bottom only, so left and top must not be negative.
    const int width = std::min(picture.Width, onto.Width - left), height = std::min(picture.Height, onto.Height - top);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) onto.At(left + x, top + y) = picture.At(x, y);
}

}  // namespace

int SheetColumns(int count) { return std::clamp(count, 1, 10); }

Picture ComposeSheet(const std::vector<Picture>& tiles, int cell) {
    const int count = static_cast<int>(tiles.size()), columns = SheetColumns(count);
    // Rounds up: 23 tiles make 10 columns and 3 rows. No tiles still give one blank cell.
    const int rows = std::max(1, (count + columns - 1) / columns);
    Picture sheet(columns * cell, rows * cell);
    for (int i = 0; i < count; ++i) {
        const Picture fitted = Crop(tiles[static_cast<size_t>(i)], cell, cell);
        Paste(sheet, fitted, (i % columns) * cell, (i / columns) * cell);
    }
    return sheet;
}

std::vector<Picture> CutSheet(const Picture& sheet, int cell, int count) {
    // The sheet must be at least one cell wide, or the remainder below divides by zero. At checks
    // no bounds, so all `count` cells must lie inside the sheet.
    const int columns = sheet.Width / cell;
    std::vector<Picture> tiles;
    for (int i = 0; i < count; ++i) {
        Picture tile(cell, cell);
        const int left = (i % columns) * cell, top = (i / columns) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) tile.At(x, y) = sheet.At(left + x, top + y);
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

Picture Crop(const Picture& picture, int width, int height) {
    Picture cropped(width, height);
    Paste(cropped, picture, 0, 0);
    return cropped;
}

}  // namespace moxil::convert
