// The sheet arrows and the copy of one sheet image into the preview.
#include "draw/sheet_view.h"

#include <algorithm>
#include <string>

#include "draw/editor_screen.h"
#include "draw/tile_state.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {

int16_t SheetSide = 0;

void StoreSheet(const TileSet& set) {
    Tile.SheetImages = set.Pixels;
    Tile.SheetCount = set.Last;
    SheetSide = set.Size;
}

void StepSheet() {
    MouseDriver(2);
    if (Shared.MouseX < 233) {
        DrawBox(220, 11, 232, 23, 1);
        Tile.SheetIndex = std::min<int16_t>(static_cast<int16_t>(Tile.SheetIndex + 1), Tile.SheetCount);
        ShowSheetImage(Tile.SheetIndex);
        DrawBox(220, 11, 232, 23, 2);
    } else {
        DrawBox(233, 11, 245, 23, 1);
        Tile.SheetIndex = std::max<int16_t>(static_cast<int16_t>(Tile.SheetIndex - 1), 0);
        ShowSheetImage(Tile.SheetIndex);
        DrawBox(233, 11, 245, 23, 2);
    }
    Tile.SheetMode = 1;
    MouseDriver(1);
}

void ShowSheetImage(int n) {
    const size_t side = SheetSide > 0 ? static_cast<size_t>(SheetSide) : 0;
    const size_t image = side * side;
    const bool held = n >= 0 && n <= Tile.SheetCount && side > 0 &&
                      (static_cast<size_t>(n) + 1) * image <= Tile.SheetImages.size();
    if (held) {
        // Only the pixels both the tile and the sheet image have: a tile resized past the
        // image's side keeps its own pixels beyond it.
        const int across = std::min<int>(Shared.TileWidth, SheetSide);
        const int down = std::min<int>(Shared.TileHeight, SheetSide);
        const size_t first = static_cast<size_t>(n) * image;
        for (int a = 1; a <= across; ++a)
            for (int b = 1; b <= down; ++b)
                PSet(Tile.PreviewX + a, 13 + b,
                     Tile.SheetImages[first + static_cast<size_t>(b - 1) * side + static_cast<size_t>(a - 1)]);
    }
    RepaintGrid();
    DrawBox(220, 24, 245, 34, 0);
    Font("$:" + std::to_string(n), 223, 26, 71);
}

}  // namespace moxil
