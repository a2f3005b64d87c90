// The File and View menus, the tile style view, resizing, the image pages and the directory box.
// The preview is the tile: every command here reads it into TileBuffer first and draws it back
// after rebuilding the canvas.
#include "draw/tile_commands.h"

#include <string>

#include "draw/editor_screen.h"
#include "draw/palette_editing.h"
#include "draw/tile_state.h"
#include "files/file_dialog.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

constexpr int MinTileSide = 2, MaxTileSide = 60;
// The most characters the F9 box's fields hold from x 62 inside (60,97)-(250,107).
constexpr size_t DirectoryFieldShown = 31;

// "New Sprite?": Enter or Y starts a 16 x 16 tile of colour 16 with the default settings; Esc
// keeps everything. The mouse is not read meanwhile.
void NewTile() {
    Backdrop(100, 50, 200, 65, BackdropOp::Get);
    DrawBox(100, 50, 200, 65, 0);
    DrawBox(102, 52, 198, 63, 1);
    Font("New Sprite?", -1, 54, 1);
    std::string key;
    do key = InKey();
    while (key != "\r" && key != "Y" && key != "y" && key != "\x1b");
    MouseDriver(2);
    if (key == "\x1b") {
        MouseDriver(1);
        Backdrop(100, 50, 0, 0, BackdropOp::Put);
        return;
    }
    // The swatches, page label and palette bar keep what they showed, and the undo snapshot
    // stays; the size labels follow the new size.
    SetEditorDefaults();
    BoxFill(33, 12, 215, 154, 16);
    DrawGrid();
    DrawSizeLabels();
    MouseDriver(1);
}

}  // namespace

void DrawPageLabel() {
    DrawBox(246, 159, 319, 169, 0);
    Font("Image:" + Str(Tile.ImagePage), 254, 161, 1);
}

void DrawSizeLabels() {
    BoxFill(286, 130, 318, 140, 24);
    Font("x-" + std::to_string(Shared.TileWidth), 290, 130, 4);
    BoxFill(286, 140, 318, 155, 24);
    Font("y-" + std::to_string(Shared.TileHeight), 290, 145, 4);
}

void FileMenu() {
    int16_t x = 3;
    OpenMenu(Shared.MenuItems[5], x, 4);
    static constexpr MenuRow Rows[] = {
        {13, 23, "New Tile", 14}, {24, 33, "Load Tile", 24}, {34, 43, "Save Tile", 34}, {46, 56, "Exit Draw", 47}};
    const int chosen = TrackMenu(Rows);
    // Load and Save close the drop-down themselves; Exit Draw leaves the editor.
    if (chosen == 1 || chosen == 2) {
        FileOp(chosen == 1 ? "LT" : "ST");
        return;
    }
    if (chosen == 3) {
        Shared.StatusFlag = 2;
        return;
    }
    Backdrop(Shared.MenuX, 0, 0, 0, BackdropOp::Put);
    if (chosen == 0) NewTile();
}

void ViewMenu() {
    int16_t x = 87;
    OpenMenu(Shared.MenuItems[7], x, 4);
    static constexpr MenuRow Rows[] = {{13, 23, "Tile Style", 14}};
    const bool tileStyle = TrackMenu(Rows) == 0;
    Backdrop(Shared.MenuX, 0, 0, 0, BackdropOp::Put);
    // The pointer stays hidden until the loop restart shows it again.
    MouseDriver(2);
    TakeUndoSnapshot();
    if (tileStyle) TileStyleView();
}

void TileStyleView() {
    MouseDriver(2);
    StoreTileBuffer();
    ClearScreen(0);
    Font("Press Any Key to Continue", 1, 190, 1);
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 3; ++j) PutBlock(Shared.TileWidth * i, Shared.TileHeight * j, Tile.TileBuffer);
    while (InKey().empty()) {
    }
    DrawDesktop(4);
    DrawEditorScreen();
    DrawGrid();
    DrawPaletteBar();
    PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
    RepaintGrid();
    MouseDriver(1);
}

void ResizeTile(const std::string& how) {
    MouseDriver(2);
    StoreTileBuffer();
    int16_t& side = how[0] == 'X' ? Shared.TileWidth : Shared.TileHeight;
    const bool grow = how.size() > 1 && how[1] == '+';
    if (grow ? side < MaxTileSide : side > MinTileSide) {
        side = static_cast<int16_t>(side + (grow ? 1 : -1));
        if (how[0] == 'X') {
            BoxFill(286, 130, 318, 140, 24);
            Font("x-" + std::to_string(Shared.TileWidth), 290, 130, 4);
        } else {
            BoxFill(286, 140, 318, 155, 24);
            Font("y-" + std::to_string(Shared.TileHeight), 290, 145, 4);
        }
        DrawGrid();
        Delay(0.005f);
        // The picture keeps its corner: a dropped column or row lands on the preview frame,
        // which the repaint draws again.
        PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
        RepaintGrid();
    }
    MouseDriver(1);
    Delay(0.125f);
}

void SwapImage(const std::string& how) {
    const bool load = how == "Yes";
    // Before the other page has ever held an image there is nothing to exchange with.
    if (!load && (Tile.OtherWidth < 1 || Tile.OtherHeight < 1)) return;

    MouseDriver(2);
    const BlockImage before = PreviewImage();
    const int16_t width = Shared.TileWidth, height = Shared.TileHeight;
    MouseDriver(1);

    if (load) {
        FileOp("LT|");
        MouseDriver(2);
        Tile.OtherWidth = Shared.TileWidth;
        Tile.OtherHeight = Shared.TileHeight;
        StoreTileBuffer();
        Tile.OtherImage = Tile.TileBuffer;
        MouseDriver(1);
    }

    MouseDriver(2);
    Shared.TileWidth = Tile.OtherWidth;
    Shared.TileHeight = Tile.OtherHeight;
    Tile.ImagePage = Tile.ImagePage == 1 ? 2 : 1;
    if (!load) {
        BoxFill(4, 13, 215, 154, 16);
        DrawGrid();
        PutBlock(Tile.PreviewX + 1, 14, Tile.OtherImage);
        StoreTileBuffer();
        RepaintGrid();
        DrawSizeLabels();
    }
    Tile.OtherWidth = width;
    Tile.OtherHeight = height;
    Tile.OtherImage = before;
    DrawPageLabel();
    MouseDriver(1);
}

void NewDirectory() {
    MouseDriver(2);
    Backdrop(50, 60, 260, 130, BackdropOp::Get);
    int16_t x1 = 50, y1 = 60, x2 = 260, y2 = 130;
    ZoomBox(x1, y1, x2, y2);
    DrawBox(50, 60, 260, 130, 0);
    Font("New Directory", -1, 63, 4);
    DrawBox(60, 74, 250, 84, 1);
    Font("Current Directory", -1, 87, 4);
    DrawBox(60, 97, 250, 107, 1);
    // Shortened to the field like the status line: text past the box would outlast it.
    Font(KeepEnd(Tile.StatusText, DirectoryFieldShown), 62, 99, 1);

    const std::string before = Tile.StatusText;
    int16_t length = -31;
    const std::string typed = GetText(62, 75, length);
    Backdrop(50, 60, 0, 0, BackdropOp::Put);
    MouseDriver(1);
    if (typed == "Esc") {
        Tile.StatusText = before;
        MouseDriver(1);
        return;
    }
    // A directory that does not exist shows "Invalid Directory" and leaves the current one. The
    // code stays in force, so a later unexpected error in the editor shows it and goes on.
    Shared.ErrorCode = "NoDir";
    ChangeDirectory(typed);
    Tile.StatusText = typed;
    DrawBox(0, 159, 245, 169, 0);
    Font(Tile.StatusText, 5, 161, 1);
    MouseDriver(1);
}

}  // namespace moxil
