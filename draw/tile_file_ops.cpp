// Pixova's loads and saves through FileOp. A load recognises the file's form, reads it whole and
// only then redraws the grid and preview, so a refused file leaves the tile as it was; a save
// captures the preview rectangle and writes it as a block-save file (a PNG for a ".png" name)
// beside the old one.
#include "draw/tile_file_ops.h"

#include <string>
#include <utility>

#include "draw/editor_screen.h"
#include "draw/palette_editing.h"
#include "draw/png_tiles.h"
#include "draw/sheet_view.h"
#include "draw/tile_commands.h"
#include "draw/tile_history.h"
#include "draw/tile_state.h"
#include "files/file_dialog.h"
#include "formats/block_files.h"
#include "formats/tile_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// The longest status text shown whole from x 5 in the status line.
constexpr size_t StatusShown = 39;

bool CancelledOrEmpty() { return Shared.EntryText == "Esc" || Shared.EntryText.empty() || Shared.StatusFlag == 1; }

// The browse step of LT and ST: the current directory shows in the status line while the
// browser's window is still up.
void BrowseTiles() {
    BrowseForName(Shared.TileMask, [] { DrawStatusLine(CurrentDirectory()); });
}

// A block-save tile into the editor, refused above 61 on a side like the text forms.
bool ReadBlockSaveTile(const std::string& name) {
    BlockImage image;
    int16_t width = 0, height = 0;
    if (ProbeTileSize(name, image, width, height) != ReadStatus::Ok) return false;
    if (width > MaxTextTileSide || height > MaxTextTileSide) {
        ShowTooBig();
        return false;
    }
    Tile.TileBuffer = std::move(image);
    Shared.TileWidth = width;
    Shared.TileHeight = height;
    DrawGrid();
    PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
    return true;
}

// An array-dump tile: the words must be the block image of a tile of the size its first line
// gives, or drawing them would spill over the editor's screen.
bool ArrayWordsFit(const TextTile& tile) {
    if (!ArrayWordsMatchSize(tile)) {
        RaiseError(RunError::IllegalFunctionCall);
        return false;
    }
    return true;
}

bool ReadArrayDumpTile(const std::string& name) {
    TextTile tile;
    const ReadStatus status = ReadArrayTile(name, tile);
    if (status == ReadStatus::TooBig) ShowTooBig();
    if (status != ReadStatus::Ok || !ArrayWordsFit(tile)) return false;
    Shared.TileWidth = tile.Width;
    Shared.TileHeight = tile.Height;
    DrawGrid();
    Tile.TileBuffer = std::move(tile.Words);
    PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
    return true;
}

bool ReadKudraTextTile(const std::string& name) {
    TextTile tile;
    const ReadStatus status = ReadKudraTile(name, tile);
    if (status == ReadStatus::TooBig) ShowTooBig();
    if (status != ReadStatus::Ok) return false;
    Shared.TileWidth = tile.Width;
    Shared.TileHeight = tile.Height;
    DrawGrid();
    // Column by column, as the file holds them: each cell filled and its preview pixel set.
    size_t k = 0;
    for (int x = 1; x <= tile.Width; ++x)
        for (int y = 1; y <= tile.Height; ++y) {
            const int c = tile.Colours[k++];
            PaintCell(x, y, c);
            PSet(Tile.PreviewX + x, 13 + y, c);
        }
    return true;
}

// The file is read in the form it is in; true once the new tile is on the screen. A PNG is told
// by its signature, before the suite's own forms, whatever its name.
bool ReadTileIntoEditor(const std::string& name) {
    switch (LoadPngTile(name)) {
        case PngLoad::Loaded: Tile.SheetMode = 0; return true;
        case PngLoad::Refused: return false;
        case PngLoad::NotPng: break;
    }
    const TileForm form = RecogniseTile(name);
    if (form == TileForm::Unreadable) return false;
    Shared.ErrorCode = "BadFile";
    bool read = false;
    switch (form) {
        case TileForm::BlockSave: read = ReadBlockSaveTile(name); break;
        case TileForm::ArrayDump: read = ReadArrayDumpTile(name); break;
        case TileForm::TileSet: return LoadSheet(name) == ReadStatus::Ok;
        case TileForm::Kudra: read = ReadKudraTextTile(name); break;
        case TileForm::Unreadable: break;
    }
    if (read) Tile.SheetMode = 0;
    return read;
}

void LoadTile() {
    Shared.ErrorCode = "NoFile";
    BrowseTiles();
    LoadChosenTile();
}

}  // namespace

void LoadChosenTile() {
    // Nothing loaded leaves the tile, its buffers and the status text as they were.
    bool loaded = !CancelledOrEmpty();
    if (loaded) {
        Shared.StatusFlag = 0;
        loaded = ReadTileIntoEditor(Shared.EntryText);
    }
    if (!loaded) {
        DrawStatusLine(Tile.StatusText);
        MouseDriver(1);
        return;
    }
    RepaintGrid();
    StoreTileBuffer();
    Tile.UndoBuffer = Tile.TileBuffer;
    Tile.UnsavedChanges = 0;
    NoteTileOnDisk();
    DrawSizeLabels();
    MouseDriver(1);
    Tile.StatusText = PathInCurrentDirectory(Shared.EntryText);
    DrawStatusLine(Tile.StatusText);
}

namespace {

void SaveTile() {
    BrowseTiles();
    if (Shared.EntryText == "Esc") {
        DrawStatusLine(Tile.StatusText);
        MouseDriver(1);
        return;
    }
    StoreTileBuffer();
    Shared.StatusFlag = 0;
    const bool saved = IsPngName(Shared.EntryText) ? SavePngTile(Shared.EntryText)
                                                   : SaveTileFile(Shared.EntryText, Tile.TileBuffer);
    MouseDriver(1);
    // A save that failed has shown its box; the status line keeps naming the file last in hand.
    if (saved) {
        Tile.StatusText = PathInCurrentDirectory(Shared.EntryText);
        Tile.UnsavedChanges = 0;
        NoteTileOnDisk();
    }
    DrawStatusLine(Tile.StatusText);
}

}  // namespace

void RegisterTileFileOps() {
    FileOpHooks hooks;
    hooks.PaletteChanged = DrawPaletteBar;
    hooks.LoadTile = LoadTile;
    hooks.SaveTile = SaveTile;
    SetFileOpHooks(std::move(hooks));
}

void DrawStatusLine(const std::string& text) {
    DrawBox(0, 159, 245, 169, 0);
    Font(KeepEnd(text, StatusShown), 5, 161, 1);
}

ReadStatus LoadSheet(const std::string& name) {
    Backdrop(110, 60, 190, 80, BackdropOp::Get);
    // A failing read shows the error box, which saves its own rectangle into the one backdrop
    // buffer; this box keeps its copy so that it still puts back what it covered.
    const BlockImage under = Shared.BackdropBuffer;
    DrawBox(110, 60, 190, 80, 0);
    DrawBox(112, 62, 188, 78, 1);
    Font("-Loading...", 120, 66, 252);
    TileSet set;
    const ReadStatus status = ReadTileSet(name, set);
    Shared.BackdropBuffer = under;
    Backdrop(110, 60, 0, 0, BackdropOp::Put);
    if (status == ReadStatus::TooBig) ShowTooBig();
    if (status != ReadStatus::Ok) return status;

    Shared.TileWidth = Shared.TileHeight = set.Size;
    DrawGrid();
    StoreSheet(set);
    Tile.SheetMode = 1;
    Tile.SheetIndex = 0;
    ShowSheetImage(1);
    return ReadStatus::Ok;
}

}  // namespace moxil
