// Lighten, Darken and Replace. The ramps are the interface palette's 17 runs of 12 shades,
// 243 - 12k .. 254 - 12k for k = 0..16, lightest first; indices 0..50 and 255 are in none.
#include "draw/colour_ops.h"

#include "draw/editor_screen.h"
#include "draw/paint_tools.h"
#include "draw/tile_state.h"
#include "platform/dac.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr int FirstRampIndex = 51, LastRampIndex = 254;

// The palette index a pixel's colour is known by: the first entry of PalArray that shows the
// same red, green and blue as the display does for it (256 when none does). A colour that the
// palette also holds at a lower index is judged by that index.
int KnownIndex(int colour) {
    const Rgb6 shown = GetDac(colour);
    for (int n = 0; n < 256; ++n) {
        const auto& entry = Shared.PalArray[static_cast<size_t>(n)];
        if (entry[0] == shown.R && entry[1] == shown.G && entry[2] == shown.B) return n;
    }
    return 256;
}

// Ramps start at indices 3 more than a multiple of 12 (243, 231, ..., 51) and end 11 later.
bool Lightens(int n) { return n >= FirstRampIndex && n <= LastRampIndex && n % 12 != 243 % 12; }
bool Darkens(int n) { return n >= FirstRampIndex && n <= LastRampIndex && n % 12 != 254 % 12; }

void ClearStatusField() { BoxFill(170, 2, 280, 9, 24); }

void WaitForLeftButton() {
    do MouseDriver(3);
    while (Shared.MouseButtons != 1);
}

// The colour under the pointer; the pointer is drawn over the frame, never into the screen.
int ColourUnderPointer() {
    MouseDriver(2);
    const int colour = Point(Shared.MouseX, Shared.MouseY);
    MouseDriver(1);
    return colour;
}

}  // namespace

void LightenDarken() {
    const bool lighten = Tile.CurrentTool == PixovaTool::Lighten;
    for (int x = Tile.PreviewX + 1; x <= Tile.PreviewX + Shared.TileWidth; ++x)
        for (int y = 14; y <= Shared.TileHeight + 13; ++y) {
            const int n = KnownIndex(Point(x, y));
            if (lighten && Lightens(n)) PSet(x, y, n - 1);
            else if (!lighten && Darkens(n)) PSet(x, y, n + 1);
        }
    RepaintGrid();
    MouseDriver(7, 0, 640, 0, 200);
    MouseDriver(1);
    Delay(0.255f);
}

void ReplaceColour() {
    Delay(0.125f);
    MouseDriver(1);
    // Both colours are picked within screen x 35..300 (driver x is in half pixels), starting
    // from the screen's centre.
    MouseDriver(7, 70, 601, 13, 195);
    MouseDriver(4, 320, 100);
    TakeUndoSnapshot();
    Delay(0.225f);

    ClearStatusField();
    Font("Color to Replace", 170, 2, 5);
    WaitForLeftButton();
    ClearStatusField();
    const int oldColour = ColourUnderPointer();
    MouseDriver(3);
    Shared.MouseButtons = 0;

    Font("Replacing Color", 170, 2, 5);
    Delay(0.225f);
    // A button still held after the pause is the second click.
    WaitForLeftButton();
    ClearStatusField();
    const int newColour = ColourUnderPointer();
    MouseDriver(7, 0, 640, 0, 200);

    for (int i = 1; i <= Shared.TileWidth; ++i)
        for (int j = 1; j <= Shared.TileHeight; ++j) {
            if (Point(Tile.PreviewX + i, 13 + j) != oldColour) continue;
            PaintCell(i, j, newColour);
            PSet(Tile.PreviewX + i, 13 + j, newColour);
        }

    ClearStatusField();
    ReturnToPen();
    Delay(0.255f);
}

}  // namespace moxil
