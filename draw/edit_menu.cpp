// Undo and the clipboard. UndoBuffer holds the tile from before the latest change; ClipBuffer the
// rectangle last cut or copied, kept for the whole run. Cut and Copy mark two corner cells with
// the pointer held on the grid; Paste puts the clipboard's top-left pixel on a clicked cell.
#include "draw/edit_menu.h"

#include <algorithm>
#include <string>

#include "draw/editor_screen.h"
#include "draw/tile_state.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

enum class EditCommand { None, Undo, Cut, Copy, Paste, PasteTrans };

struct Corners {
    int X1, Y1, X2, Y2;  // preview points, top-left and bottom-right
};

// Driver x runs in half pixels: this keeps the pointer on the grid, off its right and bottom
// lines. The loop's next mouse reset lifts it.
void ConfinePointerToGrid() { MouseDriver(7, 10, 2 * (Tile.GridRight - 1), 14, Tile.GridBottom - 1); }

bool OffGridLine() { return Point(Shared.MouseX, Shared.MouseY) != Tile.GridColour; }

// A corner: pressed and released off the grid lines; the cell turns white as a marker.
void TakeCorner(int& x, int& y) {
    do MouseDriver(3);
    while (!(Shared.MouseButtons == 1 && OffGridLine()));
    do MouseDriver(3);
    while (!(Shared.MouseButtons != 1 && OffGridLine()));
    MouseDriver(2);
    FindCell(Shared.MouseX, Shared.MouseY);
    x = Tile.PreviewX + Tile.CellColumn;
    y = 13 + Tile.CellRow;
    Paint(Shared.MouseX, Shared.MouseY, 15, Tile.GridColour);
    MouseDriver(1);
}

// Marks the rectangle of Cut and Copy and takes it into ClipBuffer.
Corners MarkRectangle() {
    TakeUndoSnapshot();
    StoreTileBuffer();
    ConfinePointerToGrid();
    Delay(0.125f);
    int ax = 0, ay = 0, bx = 0, by = 0;
    TakeCorner(ax, ay);
    Delay(0.125f);
    TakeCorner(bx, by);
    const Corners r{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    Tile.ClipBuffer.assign(BlockImageWords(r.X2 - r.X1 + 1, r.Y2 - r.Y1 + 1), 0);
    GetBlock(r.X1, r.Y1, r.X2, r.Y2, Tile.ClipBuffer);
    return r;
}

void Undo() {
    MouseDriver(2);
    PutBlock(Tile.PreviewX + 1, 14, Tile.UndoBuffer);
    RepaintGrid();
    Delay(0.125f);
    MouseDriver(1);
}

void Cut() {
    const Corners r = MarkRectangle();
    BoxFill(r.X1, r.Y1, r.X2, r.Y2, Tile.RightColour);
    RepaintGrid();
    Delay(0.125f);
}

void Copy() {
    MarkRectangle();
    PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
    RepaintGrid();
    Delay(0.125f);
}

// Pastes with the clipboard's top-left pixel on a clicked cell. Only pixels that land inside the
// tile are written, so nothing of a wide clipboard reaches past the canvas. Before the first Cut
// or Copy there is nothing to paste and the tile is left alone.
void Paste(bool transparent) {
    const int w = Tile.ClipBuffer.size() >= 2 ? Tile.ClipBuffer[0] / 8 : 0;
    const int h = Tile.ClipBuffer.size() >= 2 ? Tile.ClipBuffer[1] : 0;
    if (w <= 0 || h <= 0) return;

    ConfinePointerToGrid();
    MouseDriver(2);
    TakeUndoSnapshot();
    MouseDriver(1);
    Delay(0.125f);
    do MouseDriver(3);
    while (Shared.MouseButtons != 1);
    FindCell(Shared.MouseX, Shared.MouseY);
    const int tx = Tile.PreviewX + Tile.CellColumn, ty = 13 + Tile.CellRow;

    const int right = Tile.PreviewX + Shared.TileWidth, bottom = 13 + Shared.TileHeight;
    for (int dy = 0; dy < h && ty + dy <= bottom; ++dy)
        for (int dx = 0; dx < w && tx + dx <= right; ++dx) {
            const int c = BlockByte(Tile.ClipBuffer, 4 + static_cast<size_t>(dy * w + dx));
            if (!transparent || c != 0) PSet(tx + dx, ty + dy, c);
        }
    RepaintGrid();
    Paint(4, 13, 255, Tile.GridColour);
    Delay(0.125f);
    MouseDriver(1);
}

}  // namespace

void EditMenu() {
    int16_t x = 44;
    OpenMenu(Shared.MenuItems[6], x, 4);

    // Rows in the order of the commands after None.
    static constexpr MenuRow Rows[] = {
        {13, 23, "Undo", 14}, {26, 36, "Cut", 27}, {37, 46, "Copy", 37}, {47, 56, "Paste", 47}, {57, 66, "Paste Trans", 57}};
    const int row = TrackMenu(Rows);
    const EditCommand command = row < 0 ? EditCommand::None : static_cast<EditCommand>(row + 1);

    Backdrop(Shared.MenuX, 0, Shared.MenuX, 0, BackdropOp::Put);
    Delay(0.125f);
    switch (command) {
        case EditCommand::Undo: Undo(); break;
        case EditCommand::Cut: Cut(); break;
        case EditCommand::Copy: Copy(); break;
        case EditCommand::Paste: Paste(false); break;
        case EditCommand::PasteTrans: Paste(true); break;
        case EditCommand::None: break;
    }
    // The canvas background shows 255 until the next repaint.
    Paint(4, 13, 255, Tile.GridColour);
}

}  // namespace moxil
