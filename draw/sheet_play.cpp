// The sheet player's loop. Each pass reads one key and the mouse, then shows the next image once
// its time has come; the times are counted from the start at the rate in force, so a slow pass
// does not slow the run down, and a pass that finds itself a whole image late starts counting
// afresh. Only the preview rectangle and the status line are drawn on, and both are kept first.
#include "draw/sheet_play.h"

#include <algorithm>
#include <string>

#include "draw/sheet_view.h"
#include "draw/tile_file_ops.h"
#include "draw/tile_state.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

bool BlankImage(int n) {
    const size_t image = static_cast<size_t>(Tile.SheetSide) * static_cast<size_t>(Tile.SheetSide);
    const size_t first = static_cast<size_t>(n) * image;
    if (first + image > Tile.SheetImages.size()) return true;
    return std::all_of(Tile.SheetImages.begin() + static_cast<long>(first),
                       Tile.SheetImages.begin() + static_cast<long>(first + image), [](int16_t p) { return p == 0; });
}

// The last image of the run that starts at `first`.
int RunEnd(int first) {
    int last = first;
    while (last < Tile.SheetCount && !BlankImage(last + 1)) ++last;
    return last;
}

void ShowRate(int first, int last, int rate) {
    DrawStatusLine("Play $:" + std::to_string(first) + "-" + std::to_string(last) + "  " + std::to_string(rate) +
                   " a second  + -");
}

void ShowImage(int n) {
    MouseDriver(2);
    DrawSheetPixels(n);
    MouseDriver(1);
}

}  // namespace

void PlaySheet() {
    if (Tile.SheetMode == 0 || Tile.SheetSide <= 0) return;
    const int first = std::clamp<int>(Tile.SheetIndex, 0, Tile.SheetCount), last = RunEnd(first);

    MouseDriver(2);
    const int right = Tile.PreviewX + std::min<int>(Shared.TileWidth, Tile.SheetSide);
    const int bottom = 13 + std::min<int>(Shared.TileHeight, Tile.SheetSide);
    BlockImage preview(static_cast<size_t>(BlockImageWords(right - Tile.PreviewX, bottom - 13)), 0);
    GetBlock(Tile.PreviewX + 1, 14, right, bottom, preview);
    BlockImage status(static_cast<size_t>(BlockImageWords(246, 11)), 0);
    GetBlock(0, 159, 245, 169, status);
    MouseDriver(1);

    int rate = StartRate, shown = first;
    ShowRate(first, last, rate);
    ShowImage(shown);
    float since = Timer();
    int steps = 0;  // images shown since `since` at the rate in force
    for (;;) {
        const std::string key = InKey();
        MouseDriver(3);
        if (Shared.MouseButtons != 0) {
            do MouseDriver(3);
            while (Shared.MouseButtons != 0);
            break;
        }
        if (key == "+" || key == "-") {
            rate = std::clamp(rate + (key == "+" ? 1 : -1), SlowestRate, FastestRate);
            ShowRate(first, last, rate);
            since = Timer();
            steps = 0;
        } else if (!key.empty()) {
            break;
        }
        const float elapsed = SecondsSince(since);
        if (elapsed < static_cast<float>(steps + 1) / static_cast<float>(rate)) continue;
        shown = shown == last ? first : shown + 1;
        ShowImage(shown);
        ++steps;
        if (elapsed >= static_cast<float>(steps + 1) / static_cast<float>(rate)) {
            since = Timer();
            steps = 0;
        }
    }

    MouseDriver(2);
    PutBlock(Tile.PreviewX + 1, 14, preview);
    PutBlock(0, 159, status);
    MouseDriver(1);
}

}  // namespace moxil
