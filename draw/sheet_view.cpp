// The sheet arrows and the copy of one sheet image into the preview. A click on an arrow steps
// one image; a held press steps on after a pause, at a steady rate.
#include "draw/sheet_view.h"

#include <algorithm>
#include <string>

#include "draw/editor_screen.h"
#include "draw/tile_state.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {

void StoreSheet(const TileSet& set) {
    Tile.SheetImages = set.Pixels;
    Tile.SheetCount = set.Last;
    Tile.SheetSide = set.Size;
}

namespace {

// A held arrow steps again after a pause and then at a steady rate, like a held key.
constexpr float RepeatPause = 0.4f, RepeatInterval = 0.125f;

// One image on from the left arrow, one back from the right one; the ends stay where they are.
void StepOnce(bool forward) {
    MouseDriver(2);
    const int x = forward ? 220 : 233;
    DrawBox(x, 11, x + 12, 23, 1);
    const int next = Tile.SheetIndex + (forward ? 1 : -1);
    Tile.SheetIndex = static_cast<int16_t>(std::clamp<int>(next, 0, Tile.SheetCount));
    ShowSheetImage(Tile.SheetIndex);
    DrawBox(x, 11, x + 12, 23, 2);
    MouseDriver(1);
}

bool OnArrow(bool forward) {
    const int x = forward ? 220 : 233;
    return Shared.MouseX >= x && Shared.MouseX <= x + 12 && Shared.MouseY >= 11 && Shared.MouseY <= 25;
}

}  // namespace

void StepSheet() {
    const bool forward = Shared.MouseX < 233;
    StepOnce(forward);
    // The press is the arrow's until the button comes up: it steps again only while held on the
    // same arrow, first after the pause, then once an interval.
    const float pressed = Timer();
    float due = RepeatPause;
    for (;;) {
        MouseDriver(3);
        if (Shared.MouseButtons == 0) break;
        const float held = SecondsSince(pressed);
        if (held < due || !OnArrow(forward)) continue;
        StepOnce(forward);
        // A steady rate while held on the arrow; back on it after leaving it, the rate goes on
        // from this step rather than catching up.
        due = held - due < RepeatInterval ? due + RepeatInterval : held + RepeatInterval;
    }
    Tile.SheetMode = 1;
}

bool DrawSheetPixels(int n) {
    const size_t side = Tile.SheetSide > 0 ? static_cast<size_t>(Tile.SheetSide) : 0;
    const size_t image = side * side;
    const bool held = n >= 0 && n <= Tile.SheetCount && side > 0 &&
                      (static_cast<size_t>(n) + 1) * image <= Tile.SheetImages.size();
    if (!held) return false;
    // Only the pixels both the tile and the sheet image have: a tile resized past the image's
    // side keeps its own pixels beyond it.
    const int across = std::min<int>(Shared.TileWidth, Tile.SheetSide);
    const int down = std::min<int>(Shared.TileHeight, Tile.SheetSide);
    const size_t first = static_cast<size_t>(n) * image;
    for (int a = 1; a <= across; ++a)
        for (int b = 1; b <= down; ++b)
            PSet(Tile.PreviewX + a, 13 + b,
                 Tile.SheetImages[first + static_cast<size_t>(b - 1) * side + static_cast<size_t>(a - 1)]);
    return true;
}

void DrawSheetLabel(int n) {
    DrawBox(220, 24, 245, 34, 0);
    Font("$:" + std::to_string(n), 223, 26, 71);
}

void ShowSheetImage(int n) {
    DrawSheetPixels(n);
    RepaintGrid();
    DrawSheetLabel(n);
}

}  // namespace moxil
