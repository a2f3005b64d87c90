// Block copy: three cells marked with the map cursor (the scroll keys move the map under it, and
// paint mode still puts tiles on the steps), each taken with Space; then the cells from the first
// to the second are copied column by column so that the first lands on the third.
#include <string>

#include "map/map_state.h"
#include "map/map_tools.h"
#include "map/map_view.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr int MarkColour = 15, PointColour = 4;

struct Cell {
    int X, Y;
};

// Moves the cursor or the map until Space; there is no way to cancel.
Cell ChoosePoint() {
    for (;;) {
        const std::string key = WaitForKey();
        if (key == " ") break;
        if (key == ExtendedKey(Scan::Up)) MoveCursor(CursorStep::Up);
        else if (key == ExtendedKey(Scan::Down)) MoveCursor(CursorStep::Down);
        else if (key == ExtendedKey(Scan::Right)) MoveCursor(CursorStep::Right);
        else if (key == ExtendedKey(Scan::Left)) MoveCursor(CursorStep::Left);
        else if (key == "8") ScrollMap(ScrollStep::Up);
        else if (key == "2") ScrollMap(ScrollStep::Down);
        else if (key == "6") ScrollMap(ScrollStep::Right);
        else if (key == "4") ScrollMap(ScrollStep::Left);
        else continue;
        DrawMarker();
    }
    DrawMarker();
    Box(Map.CursorX, Map.CursorY, Map.CursorX + Shared.TileWidth, Map.CursorY + Shared.TileHeight, PointColour);
    return {Map.CellX, Map.CellY};
}

// Each source cell is read when its turn comes, so a destination overlapping the source to the
// right or below repeats cells already copied. The copy stops at the first cell beyond the map.
void CopyBlock(Cell p1, Cell p2, Cell p3) {
    for (int x = p1.X; x <= p2.X; ++x) {
        for (int y = p1.Y; y <= p2.Y; ++y) {
            const int dx = p3.X + x - p1.X, dy = p3.Y + y - p1.Y;
            if (dx > Map.MapWidth || dy > Map.MapHeight) return;
            MapCell(dx, dy) = MapCell(x, y);
            Map.Unsaved = true;
        }
    }
}

}  // namespace

void DrawMarker() {
    DrawCursor();
    const int w = Shared.TileWidth, h = Shared.TileHeight, x = Map.CursorX, y = Map.CursorY;
    Line(x + w / 4, y + h / 2, x + 3 * (w / 4), y + h / 2, MarkColour);
    Line(x + w / 2, y + h / 4, x + w / 2, y + 3 * (h / 4), MarkColour);
}

void BlockCopy() {
    DrawMarker();
    const Cell p1 = ChoosePoint();
    const Cell p2 = ChoosePoint();
    const Cell p3 = ChoosePoint();
    CopyBlock(p1, p2, p3);
    DrawMapView();
}

}  // namespace moxil
