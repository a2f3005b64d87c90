// The shape tools. Each reads as: two points (clicks on the canvas, each marked with a white
// cell), the drawing on the preview, then the repaint and the return to the Pen. A press on the
// palette bar picks a colour between the clicks, a press on the tool panel hands the click back to
// the main loop, and a press anywhere else cancels the shape.
#include "draw/shape_tools.h"

#include <cmath>
#include <cstdlib>

#include "draw/editor_screen.h"
#include "draw/paint_tools.h"
#include "draw/palette_editing.h"
#include "draw/tile_state.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

enum class Points { Taken, ToolPanel, Cancelled };

struct Point2 {
    int X = 0, Y = 0;
};

bool IsBox() { return Tile.CurrentTool == PixovaTool::Box || Tile.CurrentTool == PixovaTool::BoxFill; }

// The preview is rebuilt from `image` on a fresh grid.
void RebuildPreview(const BlockImage& image) {
    DrawGrid();
    PutBlock(Tile.PreviewX + 1, 14, image);
}

enum class Click { Canvas, PaletteBar, ToolPanel, Elsewhere };

// Waits for a left press off the grid lines and says where it landed. On the canvas the cell
// under the pointer turns white and `point` becomes its preview point.
Click WaitForPoint(Point2& point) {
    do {
        MouseDriver(3);
    } while (!(Shared.MouseButtons == 1 && Point(Shared.MouseX, Shared.MouseY) != Tile.GridColour));
    switch (RegionAt(Shared.MouseX, Shared.MouseY)) {
        case 0:
            MouseDriver(2);
            Paint(Shared.MouseX, Shared.MouseY, 15, Tile.GridColour);
            FindCell(Shared.MouseX, Shared.MouseY);
            point = {Tile.PreviewX + Tile.CellColumn, 13 + Tile.CellRow};
            MouseDriver(1);
            return Click::Canvas;
        case 1:
            PickFromBar();
            return Click::PaletteBar;
        case 2:
            return Click::ToolPanel;
        default:
            return Click::Elsewhere;
    }
}

Points TakeTwoPoints(Point2& p1, Point2& p2) {
    TakeUndoSnapshot();
    Delay(0.255f);
    for (;;) {
        Click first;
        do first = WaitForPoint(p1);
        while (first == Click::PaletteBar);
        if (first == Click::ToolPanel) return Points::ToolPanel;
        if (first == Click::Elsewhere) return Points::Cancelled;
        Delay(0.255f);

        Click second;
        do second = WaitForPoint(p2);
        while (second == Click::PaletteBar && !IsBox());
        // A box starts over after a palette pick between its corners.
        if (second == Click::PaletteBar) continue;
        if (second == Click::ToolPanel) return Points::ToolPanel;
        if (second == Click::Elsewhere) return Points::Cancelled;
        return Points::Taken;
    }
}

void EndShape() {
    RepaintGrid();
    ReturnToPen();
    MouseDriver(7, 0, 640, 0, 200);
    MouseDriver(1);
    Delay(0.255f);
}

}  // namespace

int SideLineColour(int leftColour) {
    const int c = (leftColour + 2) & 255;
    return c == Tile.GridColour ? 180 : c;
}

void BoxTool() {
    Point2 p1, p2;
    const Points got = TakeTwoPoints(p1, p2);
    if (got == Points::ToolPanel) return;
    if (got == Points::Taken) {
        if (Tile.CurrentTool == PixovaTool::BoxFill) BoxFill(p1.X, p1.Y, p2.X, p2.Y, Tile.LeftColour);
        else Box(p1.X, p1.Y, p2.X, p2.Y, Tile.LeftColour);
    }
    EndShape();
}

void LineTool() {
    Point2 p1, p2;
    const Points got = TakeTwoPoints(p1, p2);
    if (got == Points::ToolPanel) return;
    if (got == Points::Taken) {
        Line(p1.X, p1.Y, p2.X, p2.Y, Tile.LeftColour);
        if (Tile.CurrentTool == PixovaTool::Line2) {
            const int c = SideLineColour(Tile.LeftColour);
            const int x1 = p1.X, y1 = p1.Y, x2 = p2.X, y2 = p2.Y;
            // The side lines sit one pixel off the first line, on its two hands; lines along
            // the tile's edge put one of them on the preview frame, which the repaint redraws.
            if (x2 == x1) {
                Line(x1 - 1, y1, x1 - 1, y2, c);
                Line(x1 + 1, y1, x1 + 1, y2, c);
            } else if (y2 == y1) {
                Line(x1, y1 - 1, x2, y1 - 1, c);
                Line(x1, y1 + 1, x2, y1 + 1, c);
            } else if (x2 > x1 && y2 > y1) {
                Line(x1 + 1, y1, x2, y2 - 1, c);
                Line(x1, y1 + 1, x2 - 1, y2, c);
            } else if (x2 > x1 && y2 < y1) {
                Line(x1 + 1, y1, x2, y2 + 1, c);
                Line(x1, y1 - 1, x2 - 1, y2, c);
            } else if (x2 < x1 && y2 < y1) {
                Line(x1 - 1, y1, x2, y2 + 1, c);
                Line(x1, y1 - 1, x2 + 1, y2, c);
            } else {
                Line(x1 - 1, y1, x2, y2 - 1, c);
                Line(x1, y1 + 1, x2 + 1, y2, c);
            }
        }
    }
    EndShape();
}

void CircleTool() {
    Point2 p1, p2;
    const Points got = TakeTwoPoints(p1, p2);
    if (got == Points::ToolPanel) return;
    if (got == Points::Cancelled) {
        // The tile as it was when the circle began, from the snapshot the points step took: the
        // white marks are wiped and every stroke before the circle stays.
        RebuildPreview(Tile.UndoBuffer);
        EndShape();
        return;
    }

    const int dx = p2.X - p1.X, dy = p2.Y - p1.Y;
    int r = 0;
    if (dy == 0) r = std::abs(dx);
    else if (dx == 0) r = std::abs(dy);
    else r = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (r < 1) r = 1;

    // The circle is drawn on a copy of the tile from before the tool in the staging area, where
    // tile pixel (i, j) lies at (PreviewX - 1 + i, 79 + j). A circle larger than the tile spills
    // over the canvas and past its frame: the screen around the frame is put back afterwards and
    // the grid redrawn.
    const ScreenAroundCanvas around = SaveAroundCanvas();
    PutBlock(Tile.PreviewX, 80, Tile.UndoBuffer);
    const int cx = p1.X - 1, cy = p1.Y + 66;
    if (Tile.CurrentTool == PixovaTool::CircleFill) {
        Circle(cx, cy, r, 255);
        Paint(cx + 1, cy, Tile.LeftColour, 255);
    }
    Circle(cx, cy, r, Tile.LeftColour);

    const int right = Tile.PreviewX + Shared.TileWidth - 1, bottom = Shared.TileHeight + 80;
    Tile.TileBuffer.assign(BlockImageWords(Shared.TileWidth, Shared.TileHeight + 1), 0);
    GetBlock(Tile.PreviewX, 80, right, bottom, Tile.TileBuffer);
    BoxFill(Tile.PreviewX, 80, right, bottom, 16);
    Paint(215, 154, 16, Tile.GridColour);
    RestoreAroundCanvas(around);

    RebuildPreview(Tile.TileBuffer);
    EndShape();
}

}  // namespace moxil
