// The effects work on the preview pixels in place, so a pixel changed early in a pass is what
// its neighbours see later in the same pass; the repaint then rebuilds the canvas. Colours that
// would fall below 0 or above 255 stay at the end of the palette.
#include "draw/effects.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "draw/editor_screen.h"
#include "draw/paint_tools.h"
#include "draw/tile_state.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

int Left() { return Tile.PreviewX + 1; }
int Right() { return Tile.PreviewX + Shared.TileWidth; }
constexpr int Top = 14;
int Bottom() { return 13 + Shared.TileHeight; }

int ClampColour(int c) { return std::clamp(c, 0, 255); }

// A whole number 1..n from the generator.
int Random1To(int n) { return std::min(static_cast<int>(Rnd() * static_cast<float>(n)), n - 1) + 1; }

void Begin() {
    MouseDriver(2);
    TakeUndoSnapshot();
}

enum class Ending { Plain, StoreTile, StoreTileAndRanges };

void End(Ending ending) {
    RepaintGrid();
    if (ending != Ending::Plain) StoreTileBuffer();
    if (ending == Ending::StoreTileAndRanges) MouseDriver(7, 0, 640, 0, 200);
    ReturnToPen();
    // For the hide at the start.
    MouseDriver(1);
    Delay(0.255f);
}

}  // namespace

void NoiseTool() {
    Begin();
    for (int x = Left(); x <= Right(); ++x)
        for (int y = Top; y <= Bottom(); ++y) {
            // Seeded anew for every pixel: pixels handled within one tick of the clock move the
            // same way, so the noise comes in runs down the columns.
            Randomize(Timer());
            const int r = Random1To(9);
            int c = Point(x, y);
            if (c == Tile.GridColour) c = 180;
            PSet(x, y, ClampColour(r % 2 == 0 ? c - 1 : c + 1));
        }
    End(Ending::StoreTileAndRanges);
}

void TextureTool() {
    Begin();
    // g = 1..8: 1 and 4 one below, 2 and 5 one above, 3, 6 and 8 the colour itself, 7 two below.
    static constexpr int Offset[] = {0, -1, 1, 0, -1, 1, 0, -2, 0};
    for (int x = Left(); x <= Right(); ++x)
        for (int y = Top; y <= Bottom(); ++y) PSet(x, y, ClampColour(Tile.LeftColour + Offset[Random1To(8)]));
    End(Ending::StoreTile);
}

void ScatterTool() {
    Begin();
    // g = 1..7: 1 left, 2 and 7 above, 3 and 6 right, 4 and 5 below.
    static constexpr int Dx[] = {0, -1, 0, 1, 0, 0, 1, 0};
    static constexpr int Dy[] = {0, 0, -1, 0, 1, 1, 0, -1};
    for (int x = Left() + 1; x <= Right() - 1; ++x)
        for (int y = Top + 1; y <= Bottom() - 1; ++y) {
            const int g = Random1To(7);
            PSet(x, y, Point(x + Dx[g], y + Dy[g]));
        }
    End(Ending::StoreTileAndRanges);
}

void SmoothTool() {
    Begin();
    const int left = Left(), right = Right(), bottom = Bottom();
    std::vector<std::pair<int, int>> around;
    for (int y = Top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            // The pixel and some of its neighbours inside the tile, by where it lies.
            if (x == left && y == Top) around = {{x, y}, {x + 1, y}, {x + 1, y + 1}};
            else if (x == left && y == bottom) around = {{x, y}, {x + 1, y}, {x + 1, y - 1}};
            else if (x == left) around = {{x, y}, {x + 1, y}, {x + 1, y - 1}, {x + 1, y + 1}};
            else if (x == right && y == Top) around = {{x, y}, {x - 1, y}, {x - 1, y + 1}};
            else if (x == right && y == bottom) around = {{x, y}, {x - 1, y}, {x - 1, y - 1}};
            else if (x == right) around = {{x, y}, {x - 1, y}, {x - 1, y - 1}, {x - 1, y + 1}};
            else if (y == Top) around = {{x, y}, {x + 1, y}, {x - 1, y}, {x + 1, y + 1}};
            else if (y == bottom) around = {{x, y}, {x + 1, y}, {x - 1, y}, {x + 1, y - 1}};
            else around = {{x, y}, {x + 1, y}, {x, y + 1}, {x - 1, y}, {x - 1, y - 1}};

            int sum[3] = {0, 0, 0};
            for (const auto& [ax, ay] : around) {
                const auto& rgb = Shared.PalArray[static_cast<size_t>(Point(ax, ay))];
                for (int k = 0; k < 3; ++k) sum[k] += rgb[static_cast<size_t>(k)];
            }
            const int count = static_cast<int>(around.size());
            for (int& s : sum) s /= count;

            for (int i = 0; i < 256; ++i) {
                const auto& rgb = Shared.PalArray[static_cast<size_t>(i)];
                if (std::abs(rgb[0] - sum[0]) <= 4 && std::abs(rgb[1] - sum[1]) <= 4 && std::abs(rgb[2] - sum[2]) <= 4) {
                    PSet(x, y, i);
                    break;
                }
            }
        }
    End(Ending::Plain);
}

void MeltTool() {
    Begin();
    Randomize(Timer());
    const int level = Tile.MeltLevel;
    BlockImage strip;
    for (int y = Top; y <= Bottom(); ++y)
        for (int x = Left(); x <= Right(); ++x) {
            const int a = static_cast<int>(Rnd() * static_cast<float>(level));
            const int b = static_cast<int>(Rnd() * static_cast<float>(level));
            const int deep = std::max(a, b), shift = std::min(a, b);
            // The strip from (x, y) down to (x, y + deep), put back `shift` pixels lower.
            strip.assign(static_cast<size_t>(BlockImageWords(1, deep + 1)), 0);
            GetBlock(x, y, x, y + deep, strip);
            PutBlock(x, y + shift, strip);
        }
    // What slid below the tile goes, the bottom of the preview frame with it (the repaint
    // redraws the frame).
    BoxFill(Tile.PreviewX, Shared.TileHeight + 14, 215, 153, 16);
    End(Ending::Plain);
}

}  // namespace moxil
