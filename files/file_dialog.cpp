// FileOp: every load and save of the editors. Each operation browses for a name with the
// operation's mask, then reads or writes the file. Loads read the whole file before anything on
// screen changes, so a cancelled, refused or broken file leaves the editor as it was; saves go
// through the platform, which writes beside the old file and only then replaces it.
#include "files/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "browser/dir_browser.h"
#include "draw/editor_screen.h"
#include "draw/palette_editing.h"
#include "draw/sheet_view.h"
#include "draw/tile_commands.h"
#include "draw/tile_state.h"
#include "files/block_files.h"
#include "files/text_files.h"
#include "files/tile_files.h"
#include "map/map_state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// The buffer a block-save tile is loaded into before it is measured.
constexpr size_t ProbeWords = 3651;
// The measuring surround (136,79)-(215,154): the largest image it holds with a 255 pixel to spare.
constexpr int SurroundWidth = 79, SurroundHeight = 74;
// The longest status text shown whole from x 5 in the status line.
constexpr size_t StatusShown = 39;

bool Cancelled() { return Shared.EntryText == "Esc"; }
bool CancelledOrEmpty() { return Shared.EntryText == "Esc" || Shared.EntryText.empty() || Shared.StatusFlag == 1; }

// Runs the browser with `mask` and takes its window away; the pointer is left hidden. Tile
// operations show the current directory in the status line while the window is still up.
void Browse(std::string mask, bool statusLine = false) {
    DirBrowser(mask);
    if (statusLine) DrawStatusLine(CurrentDirectory());
    MouseDriver(2);
    Backdrop(50, 40, 0, 0, "put");
}

// Whether the file can be opened for reading, with the error box for the code in force if not.
bool Readable(const std::string& name) {
    Shared.StatusFlag = 0;
    BasicFile file;
    const bool opened = file.Open(name, FileMode::Input);
    file.Close();
    return opened && Shared.StatusFlag != 1;
}

void ShowTooBig() {
    Shared.ErrorCode = "TooBig";
    ErrorBox();
}

void LoadPalette() {
    Shared.ErrorCode = "NoFile";
    Shared.StatusFlag = 0;
    Browse("*.pal");
    if (!Cancelled() && Readable(Shared.EntryText)) {
        Shared.ErrorCode = "Unsupported";
        Shared.StatusFlag = 0;
        LoadPal(Shared.EntryText);
        DrawPaletteBar();
    }
    MouseDriver(1);
}

void SavePalette() {
    Browse("*.pal");
    if (!Cancelled()) {
        SavePaletteText(Shared.EntryText);
        DrawPaletteBar();
    }
    MouseDriver(1);
}

void SaveFont() {
    Browse("*.qbf");
    if (!Cancelled()) {
        SaveFontFile(Shared.EntryText, Shared.EditFont);
        DrawTitleLine("FontFile: " + Shared.EntryText);
    }
    MouseDriver(1);
}

void LoadFontOp() {
    Shared.ErrorCode = "NoFile";
    Shared.StatusFlag = 0;
    Browse("*.qbf");
    if (!Cancelled() && Readable(Shared.EntryText)) {
        Shared.ErrorCode = "BadFile";
        if (LoadFontFile(Shared.EntryText, Shared.EditFont)) {
            DrawTitleLine("FontFile: " + Shared.EntryText);
            // The font editor redraws its grid for character 65 here once it exists.
        }
    }
    MouseDriver(1);
}

void SaveMap() {
    Browse("*.map");
    if (!CancelledOrEmpty()) {
        // The map grid always has a cell for every place; cells never set read as 0.
        MapFile map{Map.MapWidth, Map.MapHeight, Map.MapCells};
        map.Cells.resize(static_cast<size_t>(std::max(0, map.Width * map.Height)), 0);
        SaveMapFile(Shared.EntryText, map);
        DrawTitleLine("MapFile: " + Shared.EntryText + "  Map Size:" + Str(map.Width) + " x " + Str(map.Height));
    }
    MouseDriver(1);
}

void LoadMap() {
    Shared.ErrorCode = "NoFile";
    Shared.StatusFlag = 0;
    Browse("*.map");
    if (!CancelledOrEmpty() && Readable(Shared.EntryText)) {
        Shared.ErrorCode = "BadFile";
        MapFile map;
        if (ReadMapFile(Shared.EntryText, map) == ReadStatus::Ok) {
            Map.MapWidth = map.Width;
            Map.MapHeight = map.Height;
            Map.MapCells = std::move(map.Cells);
            Map.ScrollX = Map.ScrollY = 0;
            // The map editor redraws its view here once it exists.
            DrawTitleLine("MapFile: " + Shared.EntryText + "  Map Size:" + Str(Map.MapWidth) + "x" +
                          std::to_string(Map.MapHeight));
        }
    }
    MouseDriver(1);
}

// An array-dump tile: the words must be the block image of a tile of the size its first line
// gives, or drawing them would spill over the editor's screen.
bool ArrayWordsFit(const TextTile& tile) {
    if (tile.Words.size() < 2 || tile.Words[0] != tile.Width * 8 || BlockHeight(tile.Words) != tile.Height) {
        RaiseError(RunError::IllegalFunctionCall);
        return false;
    }
    return true;
}

// The file is read in the form it is in; true once the new tile is on the screen.
bool ReadTileIntoEditor(const std::string& name) {
    const TileForm form = RecogniseTile(name);
    if (form == TileForm::Unreadable) return false;
    Shared.ErrorCode = "BadFile";
    switch (form) {
        case TileForm::BlockSave: {
            if (ProbeTileSize(name) != ReadStatus::Ok) return false;
            DrawGrid();
            PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
            Tile.SheetMode = 0;
            return true;
        }
        case TileForm::ArrayDump: {
            TextTile tile;
            const ReadStatus status = ReadArrayTile(name, tile);
            if (status == ReadStatus::TooBig) ShowTooBig();
            if (status != ReadStatus::Ok || !ArrayWordsFit(tile)) return false;
            Shared.TileWidth = tile.Width;
            Shared.TileHeight = tile.Height;
            DrawGrid();
            Tile.TileBuffer = std::move(tile.Words);
            PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
            Tile.SheetMode = 0;
            return true;
        }
        case TileForm::TileSet:
            return LoadSheet(name) == ReadStatus::Ok;
        case TileForm::Kudra: {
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
            Tile.SheetMode = 0;
            return true;
        }
        case TileForm::Unreadable: break;
    }
    return false;
}

void LoadTile() {
    Shared.ErrorCode = "NoFile";
    Browse(Shared.TileMask, true);
    if (CancelledOrEmpty()) {
        // Nothing was loaded: the tile, its buffers and the status text stay as they were.
        DrawStatusLine(Tile.StatusText);
        MouseDriver(1);
        return;
    }
    Shared.StatusFlag = 0;
    if (!ReadTileIntoEditor(Shared.EntryText)) {
        DrawStatusLine(Tile.StatusText);
        MouseDriver(1);
        return;
    }
    RepaintGrid();
    StoreTileBuffer();
    Tile.UndoBuffer = Tile.TileBuffer;
    DrawSizeLabels();
    MouseDriver(1);
    Tile.StatusText = PathInCurrentDirectory(Shared.EntryText);
    DrawStatusLine(Tile.StatusText);
}

void SaveTile() {
    Browse(Shared.TileMask, true);
    if (Cancelled()) {
        DrawStatusLine(Tile.StatusText);
        MouseDriver(1);
        return;
    }
    StoreTileBuffer();
    Shared.StatusFlag = 0;
    const unsigned long errors = ErrorCount();
    SaveTileFile(Shared.EntryText, Tile.TileBuffer);
    MouseDriver(1);
    // A save that failed has shown its box; the status line keeps naming the file last in hand.
    if (ErrorCount() == errors) Tile.StatusText = PathInCurrentDirectory(Shared.EntryText);
    DrawStatusLine(Tile.StatusText);
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string PathInCurrentDirectory(const std::string& name) {
    std::string dir = CurrentDirectory();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir + name;
}

void DrawStatusLine(const std::string& text) {
    DrawBox(0, 159, 245, 169, 0);
    // A long path keeps its end, where the file name is.
    const std::string shown = text.size() <= StatusShown ? text : "..." + text.substr(text.size() - (StatusShown - 3));
    Font(shown, 5, 161, 1);
}

void DrawTitleLine(const std::string& text) {
    BoxFill(30, 1, 280, 9, 24);
    Font(text, -1, 2, 1);
}

ReadStatus ProbeTileSize(const std::string& name) {
    BlockImage loaded(ProbeWords, 0);
    if (!LoadBlockImage(name, loaded)) return ReadStatus::Failed;
    int width = BlockWidth(loaded), height = BlockHeight(loaded);
    if (width < 1 || height < 1) {
        RaiseError(RunError::IllegalFunctionCall);
        return ReadStatus::Failed;
    }
    if (width <= SurroundWidth && height <= SurroundHeight) {
        // Measured on screen, as the tile's size is nowhere in the file but its image. The area
        // under the surround is put back, so a refusal leaves no trace.
        BlockImage under(static_cast<size_t>(BlockImageWords(80, 76)), 0);
        GetBlock(136, 79, 215, 154, under);
        BoxFill(136, 79, 215, 154, 255);
        PutBlock(136, 80, loaded);
        int x = 137;
        while (x < 216 && Point(x, 80) != 255) ++x;
        int y = 80;
        while (y < 155 && Point(136, y) != 255) ++y;
        PutBlock(136, 79, under);
        width = x - 136;
        // A first pixel of colour 255 ends the column at once; the tile is then one pixel high
        // rather than none, which the canvas could not show.
        height = std::max(1, y - 80);
    }
    if (width > MaxTextTileSide || height > MaxTextTileSide) {
        ShowTooBig();
        return ReadStatus::TooBig;
    }
    Tile.TileBuffer = std::move(loaded);
    Shared.TileWidth = static_cast<int16_t>(width);
    Shared.TileHeight = static_cast<int16_t>(height);
    return ReadStatus::Ok;
}

ReadStatus LoadSheet(const std::string& name) {
    Backdrop(110, 60, 190, 80, "get");
    // A failing read shows the error box, which saves its own rectangle into the one backdrop
    // buffer; this box keeps its copy so that it still puts back what it covered.
    const BlockImage under = Shared.BackdropBuffer;
    DrawBox(110, 60, 190, 80, 0);
    DrawBox(112, 62, 188, 78, 1);
    Font("-Loading...", 120, 66, 252);
    TileSet set;
    const ReadStatus status = ReadTileSet(name, set);
    Shared.BackdropBuffer = under;
    Backdrop(110, 60, 0, 0, "put");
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

void FileOp(const std::string& code) {
    if (code.empty() || code.back() != '|') Backdrop(3, 0, 0, 0, "put");
    Shared.ErrorCode = "BadFile";
    Shared.StatusFlag = 0;
    const std::string op = Upper(code.substr(0, 2));
    if (op == "LP") LoadPalette();
    else if (op == "SP") SavePalette();
    else if (op == "SF") SaveFont();
    else if (op == "LF") LoadFontOp();
    else if (op == "SM") SaveMap();
    else if (op == "LM") LoadMap();
    else if (op == "LT") LoadTile();
    else if (op == "ST") SaveTile();
    else MouseDriver(1);
}

}  // namespace moxil
