// Resizing the map and previewing it whole. A resize keeps the top-left cells and fills the rest
// with 0, refuses a size beyond 32,768 cells, and its box leaves no trace. The preview shows one
// pixel a cell in the colour of the cell's tile number, centred on the screen, or as much of its
// top-left part as the screen holds.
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

// The preview along one axis: its inner frame, the gap to the outer box, and how many cells it
// shows. Centred with every cell, 5 pixels between the frames (an odd count puts the last cell
// on the gap); when that runs off the screen, the frames close in to the screen's edges, 4 apart,
// and the cells that fit inside the inner frame are shown, the screen's size less 10 of them.
struct PreviewAxis {
    int From, To, Gap, Cells;
};

PreviewAxis PreviewSpan(int cells, int centre, int screen) {
    const int from = static_cast<int>(RoundHalfEven(centre - cells / 2.0));
    const int to = static_cast<int>(RoundHalfEven(cells / 2.0 + centre));
    if (from - 5 >= 0 && to + 5 <= screen - 1) return {from, to, 5, cells};
    return {4, screen - 5, 4, std::min(cells, screen - 10)};
}

}  // namespace

void ResizeMap() {
    Shared.EntryMode = "DirList";
    MouseDriver(2);
    // The box is taken off again with the screen it covered: at large tile sizes the view that
    // is drawn afterwards does not reach over all of it. An error box in between uses the shared
    // saved rectangle, so the box keeps its own.
    BlockImage under(static_cast<size_t>(BlockImageWords(126, 41)), 0);
    GetBlock(90, 75, 215, 115, under);
    DrawBox(90, 75, 215, 115, 0);
    DrawBox(95, 95, 210, 110, 1);
    Font("Current X:" + Str(Map.MapWidth) + " Y:" + Str(Map.MapHeight), -1, 80, 1);
    const long width = AskSize("New X: ");
    const long height = AskSize("New Y: ");
    if (width >= 1 && height >= 1) {
        if (width * height > MaxMapCells) {
            Shared.EntryText = "Map";
            ShowTooBig();
        } else {
            Resize(static_cast<int>(width), static_cast<int>(height));
            DrawMapStatus();
        }
    }
    PutBlock(90, 75, under);
    MouseDriver(1);
}

void PreviewMap() {
    const PreviewAxis across = PreviewSpan(Map.MapWidth, 150, ScreenWidth);
    const PreviewAxis down = PreviewSpan(Map.MapHeight, 100, ScreenHeight);
    const int x0 = across.From, y0 = down.From;
    const int left = x0 - across.Gap, top = y0 - down.Gap;
    MouseDriver(2);
    Backdrop(left, top, across.To + across.Gap, down.To + down.Gap, BackdropOp::Get);
    DrawBox(left, top, across.To + across.Gap, down.To + down.Gap, 0);
    DrawBox(x0, y0, across.To, down.To, 1);
    for (int x = 1; x <= across.Cells; ++x) {
        for (int y = 1; y <= down.Cells; ++y) {
            const int v = MapCell(x, y);
            PSet(x0 + x, y0 + y, v >= 0 && v <= 255 ? v : 0);
        }
    }
    MouseDriver(1);
    WaitForKey();
    MouseDriver(2);
    Backdrop(left, top, 0, 0, BackdropOp::Put);
    MouseDriver(1);
}

}  // namespace moxil
