// The stroke tools. The canvas stroke has taken the undo snapshot before the first call, and the
// main loop calls PaintStroke again for as long as a button stays down, so these tools never take
// one themselves: Undo after a stroke, however long it was held, gives back the tile from before.
#include "draw/paint_tools.h"

#include "draw/editor_screen.h"
#include "draw/tile_state.h"
#include "draw/tool_panel.h"
#include "platform/numbers.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

bool OnGridLine(int x, int y) {
    const bool onColumn = x >= 5 && x <= Tile.GridRight && (x - 5) % Tile.CellWidth == 0;
    const bool onRow = y >= 13 && y <= Tile.GridBottom && (y - 13) % Tile.CellHeight == 0;
    return onColumn || onRow;
}

// Every palette-bar cell, column by column, with its colour number on the page shown; column 52
// lies just right of the drawn bar.
template <typename Visit>
bool ForEachBarCell(Visit visit) {
    for (int i = 0; i <= 52; ++i)
        for (int j = 0; j <= 3; ++j) {
            const int n = Tile.PalettePage == "Page1" ? 254 - 4 * i - j : 4 * i + j;
            if (visit(41 + 5 * i, 176 + 5 * j, n)) return true;
        }
    return false;
}

void DrawColourLabel(int n) {
    BoxFill(200, 2, 280, 9, 24);
    Font("Color: " + Str(n), 200, 2, 5);
}

}  // namespace

void ReturnToPen() {
    DrawToolIcons();
    Tile.CurrentTool = PixovaTool::Pen;
    DrawBox(285, 40, 302, 57, 1);
    MouseDriver(1);
}

void PaintStroke() {
    while (Shared.MouseButtons == 1 || Shared.MouseButtons == 2) {
        MouseDriver(3);
        const int x = Shared.MouseX, y = Shared.MouseY;
        if (OnGridLine(x, y)) return;
        if (Tile.CurrentTool == PixovaTool::Drop) return PickColour();
        if (Tile.CurrentTool == PixovaTool::Fill) return FillTile();
        if (Tile.CurrentTool == PixovaTool::Erase) return EraseStroke();

        // The pen, with the colour of the button still down (none when it has just come up).
        if (Shared.MouseButtons != 1 && Shared.MouseButtons != 2) return;
        const int c = Shared.MouseButtons == 1 ? Tile.LeftColour : Tile.RightColour;
        if (x > 5 && x < Tile.GridRight && y > 13 && y < Tile.GridBottom) {
            MouseDriver(2);
            Paint(x, y, c, Tile.GridColour);
            // A cell in the canvas background's own colour gets a white dot, so the user sees
            // where it was painted; it goes with the next repaint.
            if (c == 16) PSet(x, y, 15);
            MouseDriver(1);
            FindCell(x, y);
            PSet(Tile.PreviewX + Tile.CellColumn, 13 + Tile.CellRow, c);
        }
    }
}

void PickColour() {
    const int buttons = Shared.MouseButtons;
    if (buttons != 1 && buttons != 2) return;
    MouseDriver(2);
    ForEachBarCell([](int x0, int y0, int n) {
        if (n == Tile.LeftColour || n == Tile.RightColour) {
            Box(x0 - 1, y0 - 1, x0 + 4, y0 + 4, 16);
            Tile.PaletteMarkX = static_cast<int16_t>(x0);
            Tile.PaletteMarkY = static_cast<int16_t>(y0);
        }
        return false;
    });

    const int n = Point(Shared.MouseX, Shared.MouseY);
    const int swatchX = buttons == 1 ? 5 : 19;
    (buttons == 1 ? Tile.LeftColour : Tile.RightColour) = static_cast<int16_t>(n);
    BoxFill(swatchX, 174, swatchX + 10, 182, n);
    DrawBox(swatchX, 174, swatchX + 10, 182, 1);
    DrawColourLabel(n);

    ForEachBarCell([n](int x0, int y0, int cell) {
        if (cell != n) return false;
        Box(x0 - 1, y0 - 1, x0 + 4, y0 + 4, 243);
        Tile.PaletteMarkX = static_cast<int16_t>(x0);
        Tile.PaletteMarkY = static_cast<int16_t>(y0);
        DrawColourLabel(n);
        return true;
    });
    // The pointer was hidden for the drawing above; show it again before the Pen takes over,
    // which hides and shows once of its own.
    MouseDriver(1);
    ReturnToPen();
}

void FillTile() {
    const int buttons = Shared.MouseButtons;
    if (buttons != 1 && buttons != 2) return;
    MouseDriver(2);
    BoxFill(Tile.PreviewX + 1, 14, Tile.PreviewX + Shared.TileWidth, Shared.TileHeight + 13,
            buttons == 1 ? Tile.LeftColour : Tile.RightColour);
    RepaintGrid();
    DrawPreviewFrame();
    MouseDriver(1);
}

void EraseStroke() {
    do {
        MouseDriver(3);
    } while (Shared.MouseButtons != 1);

    while (Shared.MouseButtons == 1) {
        MouseDriver(3);
        const int x = Shared.MouseX, y = Shared.MouseY;
        if (x < 6 || x > Tile.GridRight || y < 14 || y > Tile.GridBottom) continue;
        FindCell(x, y);
        // The brush reaches one cell right and down: in the last column or row it does nothing.
        if (Tile.CellColumn >= Shared.TileWidth || Tile.CellRow >= Shared.TileHeight) continue;
        MouseDriver(2);
        for (int di = 0; di <= 1; ++di)
            for (int dj = 0; dj <= 1; ++dj) {
                PaintCell(Tile.CellColumn + di, Tile.CellRow + dj, Tile.RightColour);
                PSet(Tile.PreviewX + Tile.CellColumn + di, 13 + Tile.CellRow + dj, Tile.RightColour);
            }
        MouseDriver(1);
    }
    Delay(0.125f);
}

}  // namespace moxil
