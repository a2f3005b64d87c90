// The transforms build their result in the staging area below the preview, take it into
// TileBuffer, clear the staging area back to the canvas background and draw TileBuffer over the
// preview; the repaint then rebuilds the canvas and the preview frame.
#include "draw/transforms.h"

#include <algorithm>
#include <string>

#include "draw/editor_screen.h"
#include "draw/paint_tools.h"
#include "draw/tile_commands.h"
#include "draw/tile_state.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

int TilePixel(int i, int j) { return Point(Tile.PreviewX + i, 13 + j); }

// The staging rectangle (x1, 80)-(x2, y2) into TileBuffer, then cleared to colour 16.
void TakeStaging(int x1, int x2, int y2) {
    Tile.TileBuffer.assign(BlockImageWords(x2 - x1 + 1, y2 - 80 + 1), 0);
    GetBlock(x1, 80, x2, y2, Tile.TileBuffer);
}

}  // namespace

void FlipHorizontal() {
    MouseDriver(2);
    TakeUndoSnapshot();
    const int w = Shared.TileWidth, h = Shared.TileHeight, px = Tile.PreviewX;
    for (int i = w; i >= 1; --i)
        for (int j = 1; j <= h; ++j) PSet(px + w - i, 80 + j, TilePixel(i, j));

    // The staging block starts one row above the mirrored tile, so it is drawn one row higher:
    // that blank row lands on the top of the preview frame, which the repaint redraws.
    TakeStaging(px, px + w - 1, h + 80);
    BoxFill(px, 80, px + w - 1, h + 80, 16);
    PutBlock(px + 1, 13, Tile.TileBuffer);
    RepaintGrid();
    // TileBuffer is what Restore draws at the top of the preview: keep it the tile itself, not
    // the block with the blank row above it, which would come back one row too low.
    StoreTileBuffer();
    MouseDriver(1);
}

void FlipVertical() {
    MouseDriver(2);
    TakeUndoSnapshot();
    const int w = Shared.TileWidth, h = Shared.TileHeight, px = Tile.PreviewX;
    for (int i = 1; i <= w; ++i)
        for (int j = h; j >= 1; --j) PSet(px + i, h - j + 80, TilePixel(i, j));

    // One column wider than the tile: its last column lands on the right side of the frame.
    TakeStaging(px + 1, px + w + 1, h + 79);
    BoxFill(px, 80, px + w, h + 80, 16);
    PutBlock(px + 1, 14, Tile.TileBuffer);
    RepaintGrid();
    MouseDriver(1);
}

void RotateTile() {
    MouseDriver(2);
    TakeUndoSnapshot();
    std::swap(Shared.TileWidth, Shared.TileHeight);
    const int w = Shared.TileWidth, h = Shared.TileHeight, px = Tile.PreviewX;
    // Old pixel (column b, row a) goes to the staging point of new pixel (w + 1 - a, h + 1 - b).
    for (int a = w; a >= 1; --a)
        for (int b = h; b >= 1; --b) PSet(px + w - a, 80 + h - b, TilePixel(b, a));

    TakeStaging(px, px + w - 1, h + 80);
    // The grid changes shape: the canvas, the old preview and the staging area are cleared.
    BoxFill(4, 13, 215, 154, 16);
    DrawGrid();
    PutBlock(px + 1, 14, Tile.TileBuffer);
    RepaintGrid();
    DrawSizeLabels();
    MouseDriver(1);
}

void InvertColours() {
    MouseDriver(2);
    for (int x = Tile.PreviewX + 1; x <= Tile.PreviewX + Shared.TileWidth; ++x)
        for (int y = 14; y <= Shared.TileHeight + 13; ++y) PSet(x, y, 255 - Point(x, y));
    MouseDriver(1);
    RepaintGrid();
}

void Pixelate() {
    if (Tile.PixelSize > 5) Tile.PixelSize = 5;
    const int p = Tile.PixelSize;
    MouseDriver(2);
    TakeUndoSnapshot();
    // Squares at the right and bottom edges are drawn whole; what falls on the frame and the
    // background beside the preview goes with the repaint.
    for (int x = Tile.PreviewX + 1; x <= Tile.PreviewX + Shared.TileWidth; x += p)
        for (int y = 14; y <= Shared.TileHeight + 13; y += p) BoxFill(x, y, x + p - 1, y + p - 1, Point(x, y));
    RepaintGrid();
    ReturnToPen();
    MouseDriver(1);  // for the hide above
    Delay(0.255f);
}

void MeltLevelBox() {
    Backdrop(74, 56, 253, 111, BackdropOp::Get);
    MouseDriver(2);
    int16_t x1 = 74, y1 = 56, x2 = 253, y2 = 111;
    ZoomBox(x1, y1, x2, y2);
    Font("Melting Intensity", -1, 65, 226);
    Font("Low  .  .  .  .  .  High", -1, 80, 251);
    // The mark stands under the dots at x 110, 130, 150, 170 and 190 for levels 1 to 5.
    const auto mark = [] { Font("^", 20 * Tile.MeltLevel + 90, 90, 241); };
    mark();
    for (;;) {
        const std::string key = InKey();
        if (key == "\r") break;
        if (key == ExtendedKey(Scan::Left) || key == ExtendedKey(Scan::Right)) {
            BoxFill(100, 90, 200, 100, 24);
            const int step = key == ExtendedKey(Scan::Left) ? -1 : 1;
            Tile.MeltLevel = static_cast<int16_t>(std::clamp(Tile.MeltLevel + step, 1, 5));
            mark();
        }
    }
    Backdrop(74, 56, 0, 0, BackdropOp::Put);
    MouseDriver(1);
}

}  // namespace moxil
