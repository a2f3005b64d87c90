// Pixova's screen and canvas geometry. The preview at (PreviewX + 1, 14) is the tile itself; the
// canvas to its left is a magnified picture of it, one flood-filled cell a pixel, bounded by grid
// lines in GridColour.
#include "draw/editor_screen.h"

#include <string>

#include "draw/palette_editing.h"
#include "draw/tile_state.h"
#include "draw/tool_panel.h"
#include "platform/numbers.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
// Draws the editor and keeps the magnified grid in step with the preview. The screen itself holds
// the tile: cell (i, j), counted from 1, is the pixel at (PreviewX + i, 13 + j), which RepaintGrid
// and PreviewImage read back. DrawGrid must run before painting or finding cells, as it works out
// the cell sizes they use.
void DrawEditorScreen() {
    DrawBox(0, 0, 319, 10, 0);
    DrawBox(0, 170, 319, 199, 0);
    DrawBox(305, 175, 315, 194, 0);
    DrawBox(305, 175, 315, 184, 0);
    DrawBox(305, 184, 315, 194, 1);
    DrawBox(285, 128, 319, 158, 0);
    DrawBox(0, 159, 245, 169, 0);

    DrawToolPictures();

    Font(Shared.MenuTitles[4], 5, 2, 227);
    Font("2", 308, 176, 1);
    Font("1", 308, 186, 1);
    Font("x-" + std::to_string(Shared.TileWidth), 290, 130, 4);
    Font("y-" + std::to_string(Shared.TileHeight), 290, 145, 4);

    Tile.StatusText = Shared.StartDir;
    Font(Tile.StatusText, 5, 161, 1);
    DrawBox(246, 159, 319, 169, 0);
    Font("Image:" + Str(Tile.ImagePage), 254, 161, 1);

    BoxFill(5, 174, 15, 182, Tile.LeftColour);
    BoxFill(19, 174, 29, 182, Tile.RightColour);
    DrawBox(5, 174, 15, 182, 1);
    DrawBox(19, 174, 29, 182, 1);
    Font("L R", 9, 185, 1);

    DrawPaletteBar();
    ColourValuePanel(0);
    DrawToolPressed(PixovaTool::Pen);  // the tool on entry
}

void DrawGrid() {
    Box(1, 11, 218, 157, 28);
    Box(2, 11, 217, 156, 25);
    Box(3, 11, 216, 155, 20);
    BoxFill(4, 12, 215, 154, 16);

    // Whole pixels only: a 16 by 16 tile gets cells of 130 / 16 = 8 by 137 / 16 = 8, so GridRight
    // is 133 and GridBottom 141. The tile must be at most 130 by 137, as a cell size of 0 would
    // keep the loops below from ending.
    Tile.CellWidth = static_cast<int16_t>(130 / Shared.TileWidth);
    Tile.CellHeight = static_cast<int16_t>(137 / Shared.TileHeight);
    Tile.GridRight = static_cast<int16_t>(5 + Shared.TileWidth * Tile.CellWidth);
    Tile.GridBottom = static_cast<int16_t>(13 + Shared.TileHeight * Tile.CellHeight);

    for (int x = 5; x <= Tile.GridRight; x += Tile.CellWidth) Line(x, 13, x, Tile.GridBottom, Tile.GridColour);
    for (int y = 13; y <= Tile.GridBottom; y += Tile.CellHeight) Line(5, y, Tile.GridRight, y, Tile.GridColour);
    Box(5, 13, Tile.GridRight, Tile.GridBottom, Tile.GridColour);
    DrawPreviewFrame();
}

void DrawPreviewFrame() {
    Box(Tile.PreviewX, 13, Tile.PreviewX + Shared.TileWidth + 1, Shared.TileHeight + 14, Tile.GridColour);
}

// The fill starts just inside the cell's right and bottom lines: with 8-pixel cells, cell (1, 1)
// starts at (12, 20), its lines being at 13 and 21.
void PaintCell(int column, int row, int colour) {
    Paint(Tile.CellWidth * column + 4, Tile.CellHeight * row + 12, colour, Tile.GridColour);
}

void RepaintGrid() {
    MouseDriver(2);
    DrawPreviewFrame();
    // Puts the background round the grid back to 16 after EditMenu has left it at 255.
    Paint(215, 154, 16, Tile.GridColour);
    for (int i = 1; i <= Shared.TileWidth; ++i)
        for (int j = 1; j <= Shared.TileHeight; ++j) PaintCell(i, j, Point(Tile.PreviewX + i, 13 + j));
    MouseDriver(1);
}

void FindCell(int x, int y) {
    // Column i spans 6 + (i - 1) * CellWidth .. 5 + i * CellWidth, so the line at its right
    // edge still counts as column i.
    Tile.CellColumn = static_cast<int16_t>((x - 6) / Tile.CellWidth + 1);
    // With 8-pixel cells, y 14 to 21 is row 1 and 22 starts row 2. Nothing is clamped, so the
    // caller must keep the point on the grid.
    Tile.CellRow = static_cast<int16_t>((y - 14) / Tile.CellHeight + 1);
}

// Region 0 runs up to the preview, not to GridRight, so it does not prove that the point is in a
// cell.
int RegionAt(int x, int y) {
    if (x > 6 && x < Tile.PreviewX && y > 13 && y < Tile.GridBottom) return 0;
    if (x > 40 && x < 301 && y >= 176 && y <= 194) return 1;
    if (x > 249 && x < 320 && y > 39 && y < 160) return 2;
    return 3;
}

BlockImage PreviewImage() {
    BlockImage image(static_cast<size_t>(BlockImageWords(Shared.TileWidth, Shared.TileHeight)), 0);
    GetBlock(Tile.PreviewX + 1, 14, Tile.PreviewX + Shared.TileWidth, Shared.TileHeight + 13, image);
    return image;
}

// Call it before changing the preview. Each call replaces the only undo level and counts as a
// change.
void TakeUndoSnapshot() {
    ++Tile.UnsavedChanges;
    Tile.UndoBuffer = PreviewImage();
}

void StoreTileBuffer() { Tile.TileBuffer = PreviewImage(); }

namespace {
struct Strip {
    int X1, Y1, X2, Y2;
};
// Together these cover the screen except x 1..218, y 11..157, the area DrawGrid frames. Saved
// images are matched to strips by position.
constexpr Strip AroundCanvas[] = {
    {0, 0, 319, 10}, {0, 158, 319, 199}, {0, 11, 0, 157}, {219, 11, 319, 157}};
}  // namespace

ScreenAroundCanvas SaveAroundCanvas() {
    ScreenAroundCanvas saved;
    for (size_t k = 0; k < 4; ++k) {
        const Strip& s = AroundCanvas[k];
        saved.Strips[k].assign(BlockImageWords(s.X2 - s.X1 + 1, s.Y2 - s.Y1 + 1), 0);
        GetBlock(s.X1, s.Y1, s.X2, s.Y2, saved.Strips[k]);
    }
    return saved;
}

void RestoreAroundCanvas(const ScreenAroundCanvas& saved) {
    for (size_t k = 0; k < 4; ++k) PutBlock(AroundCanvas[k].X1, AroundCanvas[k].Y1, saved.Strips[k]);
}

}  // namespace moxil
