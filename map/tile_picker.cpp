// The tile picker: every tile of the set on a cleared screen, one pixel of colour 0 between them,
// chosen with the arrows and the map editor's cursor. A set too long for the screen scrolls a row
// at a time when the cursor goes below the last whole row shown, and back when it goes above the
// first.
#include <algorithm>
#include <string>

#include "map/map_state.h"
#include "map/map_tools.h"
#include "map/map_view.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text_screen.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// Where the picker stands: the chosen tile's column and row in the layout, and the first row shown.
struct Picker {
    int Step, Cols, Rows;
    int Col = 0, Row = 0, Top = 0;
    int Chosen() const { return Row * Cols + Col; }
};

void DrawTiles(const Picker& picker) {
    ClearScreen(0);
    for (int n = picker.Top * picker.Cols; n <= Map.TileCount; ++n) {
        const int row = n / picker.Cols - picker.Top;
        if (row >= picker.Rows) break;
        PutBlock(picker.Step * (n % picker.Cols), picker.Step * row, Map.TileSet[static_cast<size_t>(n)], PutAction::Xor);
    }
}

void PlaceCursor(const Picker& picker) {
    Map.CursorX = static_cast<int16_t>(picker.Step * picker.Col);
    Map.CursorY = static_cast<int16_t>(picker.Step * (picker.Row - picker.Top));
}

// One arrow step; a step off the row's ends, above the first row or past the last tile is refused.
void Step(Picker& picker, int key) {
    const int last = Map.TileCount;
    if (key == Scan::Right && picker.Col + 1 < picker.Cols && picker.Chosen() + 1 <= last) ++picker.Col;
    if (key == Scan::Left && picker.Col > 0) --picker.Col;
    if (key == Scan::Down && picker.Chosen() + picker.Cols <= last) ++picker.Row;
    if (key == Scan::Up && picker.Row > 0) --picker.Row;
    const int top = picker.Row < picker.Top ? picker.Row
                    : picker.Row >= picker.Top + picker.Rows ? picker.Row - picker.Rows + 1
                                                             : picker.Top;
    if (top != picker.Top) {
        picker.Top = top;
        DrawTiles(picker);
    }
}

}  // namespace

void PickTile() {
    Picker picker{Shared.TileWidth + 1, 320 / (Shared.TileWidth + 1), 1};
    picker.Rows = std::max(1, ScreenHeight / picker.Step);
    MouseDriver(2);
    DrawTiles(picker);
    PlaceCursor(picker);
    SaveCursorBackdrop();
    DrawCursor();
    for (;;) {
        const std::string key = WaitForKey();
        if (key == "\r") {
            Map.CurrentTile = static_cast<int16_t>(picker.Chosen());
            break;
        }
        if (key == "\x1b") break;
        if (key.size() != 2 || key[0] != 0) continue;
        RestoreCursorBackdrop();
        Step(picker, static_cast<unsigned char>(key[1]));
        PlaceCursor(picker);
        SaveCursorBackdrop();
        DrawCursor();
        PrintAt(23, 1, Str(picker.Chosen()) + " ");
    }
    ClearScreen(0);
    MouseDriver(1);
}

}  // namespace moxil
