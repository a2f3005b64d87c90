// The tile's state as the history keeps it, and a step shown. The state is what a change can
// alter and the screen draws from it: the size and pixels of the tile on screen, the image page
// with the other page's picture, and the sheet image shown with whether the arrows answer. The
// palette, the colours and the tool are settings, not part of the tile, and the sheet's images
// are the set last loaded, as the clipboard is the block last copied.
#include "draw/tile_history.h"

#include <algorithm>

#include "draw/editor_screen.h"
#include "draw/sheet_view.h"
#include "draw/tile_commands.h"
#include "draw/tile_state.h"
#include "formats/tile_files.h"
#include "platform/screen.h"
#include "shell/history_keys.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// The header fields, 16-bit each, before the pixels.
enum Field { Width, Height, Page, OtherW, OtherH, OtherWords, Mode, Index, Fields };

constexpr size_t LargestOtherWords = (4 + MaxTextTileSide * MaxTextTileSide + 1) / 2;
constexpr size_t LargestState = 2 * Fields + MaxTextTileSide * MaxTextTileSide + 2 * LargestOtherWords;
// A step's difference is at most its state's bytes and a token's count; then its bookkeeping.
constexpr size_t LargestStep = LargestState + 8 + 128;
static_assert(TileHistoryLimits.MaxBytes >= 256 * LargestStep, "256 of the largest steps must fit");

bool MarkPending = false;

StateBytes CaptureTile() {
    StateBytes s;
    s.reserve(2 * Fields + static_cast<size_t>(Shared.TileWidth * Shared.TileHeight) + 2 * Tile.OtherImage.size());
    for (int v : {int{Shared.TileWidth}, int{Shared.TileHeight}, int{Tile.ImagePage}, int{Tile.OtherWidth},
                  int{Tile.OtherHeight}, static_cast<int>(Tile.OtherImage.size()), int{Tile.SheetMode},
                  int{Tile.SheetIndex}})
        PutWord(s, v);
    // The preview's pixels row by row and the other image's words, each taken in one block read:
    // this runs on every loop pass.
    const BlockImage preview = PreviewImage();
    const size_t pixels = static_cast<size_t>(Shared.TileWidth * Shared.TileHeight);
    AppendBlockBytes(preview, 4, pixels, s);
    AppendBlockBytes(Tile.OtherImage, 0, 2 * Tile.OtherImage.size(), s);
    return s;
}

// The canvas, the preview and every label drawn again from a state.
void ShowTileState(const StateBytes& s) {
    MouseDriver(2);
    auto field = [&](Field f) { return static_cast<int16_t>(GetWord(s, 2 * static_cast<size_t>(f))); };
    Shared.TileWidth = field(Width);
    Shared.TileHeight = field(Height);
    Tile.ImagePage = field(Page);
    Tile.OtherWidth = field(OtherW);
    Tile.OtherHeight = field(OtherH);
    Tile.SheetMode = field(Mode);
    Tile.SheetIndex = field(Index);

    DrawGrid();
    size_t at = 2 * Fields;
    for (int j = 1; j <= Shared.TileHeight; ++j)
        for (int i = 1; i <= Shared.TileWidth; ++i) PSet(Tile.PreviewX + i, 13 + j, s[at++]);
    Tile.OtherImage.assign(static_cast<size_t>(std::max<int>(0, field(OtherWords))), 0);
    for (int16_t& w : Tile.OtherImage) {
        w = static_cast<int16_t>(GetWord(s, at));
        at += 2;
    }
    RepaintGrid();
    DrawSizeLabels();
    DrawPageLabel();
    if (Tile.SheetMode != 0) DrawSheetLabel(Tile.SheetIndex);
    MouseDriver(1);
}

}  // namespace

void StartTileHistory() {
    MarkPending = false;
    Tile.History.Start(CaptureTile());
}

void EndTileHistory() { Tile.History.Start({}); }

void NoteTileChange() {
    // A change the tile editor's own count missed (a resize, a new tile, a sheet image) is still
    // work the file does not have.
    if (Tile.History.Record(CaptureTile()) && !MarkPending && Tile.UnsavedChanges == 0) Tile.UnsavedChanges = 1;
    if (MarkPending) Tile.History.MarkSaved();
    MarkPending = false;
}

void NoteTileOnDisk() { MarkPending = true; }

bool TileHistoryKey(const std::string& key) {
    return TakeHistoryKey(key, Tile.History, NoteTileChange, [](const StateBytes& state, int) {
        ShowTileState(state);
        Tile.UnsavedChanges = Tile.History.AtSaved() ? 0 : std::max(Tile.UnsavedChanges, 1);
    });
}

}  // namespace moxil
