// Resizing the map and previewing it whole. A resize keeps the top-left cells and fills the rest
// with 0; a size beyond 32,768 cells is refused. The preview shows one pixel a cell in the colour
// of the cell's tile number, centred on the screen, or its top-left part when it does not fit.
#include <algorithm>
#include <string>
#include <vector>

#include "files/file_dialog.h"
#include "map/map_state.h"
#include "map/map_tools.h"
#include "map/map_view.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// One size question in the box; 0 for no number, an empty answer or Esc.
long AskSize(const std::string& label) {
    Shared.EntryMode = "DirList";
    Font(label, 96, 98, 1);
    int16_t length = 3;
    const long size = RoundHalfEven(Val(GetText(130, 98, length)));
    BoxFill(96, 98, 204, 109, FaceColour);
    return size;
}

void Resize(int width, int height) {
    std::vector<int16_t> cells(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int x = 1; x <= std::min<int>(Map.MapWidth, width); ++x)
        for (int y = 1; y <= std::min<int>(Map.MapHeight, height); ++y)
            cells[static_cast<size_t>(x - 1) * static_cast<size_t>(height) + static_cast<size_t>(y - 1)] = MapCell(x, y);
    Map.MapCells = std::move(cells);
    Map.MapWidth = static_cast<int16_t>(width);
    Map.MapHeight = static_cast<int16_t>(height);
    Map.Unsaved = true;
}

// The preview's inner frame along one axis, and how many cells it shows: centred with every
// cell (an odd count puts the last one on the gap between the frames), or from 5 to the screen's
// far edge less 5 with the cells that fit when the centred frame would run off the screen.
int PreviewSpan(int cells, int centre, int screen, int& from, int& to) {
    from = static_cast<int>(RoundHalfEven(centre - cells / 2.0));
    to = static_cast<int>(RoundHalfEven(cells / 2.0 + centre));
    if (from - 5 >= 0 && to + 5 <= screen - 1) return cells;
    from = 5;
    to = screen - 6;
    return std::min(cells, to - from);
}

}  // namespace

void ResizeMap() {
    Shared.EntryMode = "DirList";
    MouseDriver(2);
    DrawBox(90, 75, 215, 115, 0);
    DrawBox(95, 95, 210, 110, 1);
    Font("Current X:" + Str(Map.MapWidth) + " Y:" + Str(Map.MapHeight), -1, 80, 1);
    const long width = AskSize("New X: ");
    const long height = AskSize("New Y: ");
    if (width < 1 || height < 1) {
        MouseDriver(1);
        return;
    }
    if (width * height > MaxMapCells) {
        Shared.EntryText = "Map";
        ShowTooBig();
        MouseDriver(1);
        return;
    }
    Resize(static_cast<int>(width), static_cast<int>(height));
    DrawMapStatus();
    MouseDriver(1);
}

void PreviewMap() {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const int cols = PreviewSpan(Map.MapWidth, 150, ScreenWidth, x0, x1);
    const int rows = PreviewSpan(Map.MapHeight, 100, ScreenHeight, y0, y1);
    MouseDriver(2);
    Backdrop(x0 - 5, y0 - 5, x1 + 5, y1 + 5, BackdropOp::Get);
    DrawBox(x0 - 5, y0 - 5, x1 + 5, y1 + 5, 0);
    DrawBox(x0, y0, x1, y1, 1);
    for (int x = 1; x <= cols; ++x) {
        for (int y = 1; y <= rows; ++y) {
            const int v = MapCell(x, y);
            PSet(x0 + x, y0 + y, v >= 0 && v <= 255 ? v : 0);
        }
    }
    MouseDriver(1);
    WaitForKey();
    MouseDriver(2);
    Backdrop(x0 - 5, y0 - 5, 0, 0, BackdropOp::Put);
    MouseDriver(1);
}

}  // namespace moxil
