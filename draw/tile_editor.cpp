// Pixova's main loop. Each pass reads one key and the mouse; a pressed button or a tool key walks
// the hit chain below from the top and the first row that matches acts. Pen, Erase, Fill and Drop
// only choose what a press on the canvas does; the shapes and effects run at once and keep control
// until they end. Every menu of the menu bar ends in a restart of the loop: the mouse driver is
// reset and the tool is the Pen again. Each pass begins by handing the tile to the history, so
// whatever the pass before drew is one step for Ctrl+Z.
#include "draw/tile_editor.h"

#include <string>

#include "draw/edit_menu.h"
#include "draw/editor_screen.h"
#include "draw/image_menu.h"
#include "draw/paint_tools.h"
#include "draw/palette_editing.h"
#include "draw/sheet_play.h"
#include "draw/tile_commands.h"
#include "draw/tile_file_ops.h"
#include "draw/tile_help.h"
#include "draw/tile_history.h"
#include "draw/tile_state.h"
#include "draw/tool_panel.h"
#include "platform/keyboard.h"
#include "shell/help.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "shell/unsaved_work.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

enum class Pass { Go, Restart, Leave };

bool Pointer(int x1, int x2, int y1, int y2) {
    return Shared.MouseButtons != 0 && Shared.MouseX >= x1 && Shared.MouseX <= x2 && Shared.MouseY >= y1 &&
           Shared.MouseY <= y2;
}

// A press on the menu bar: the title under the pointer when the button comes up opens its menu.
// Released off every title, the press falls through to the rest of the hit chain, unless the
// pointer has come to rest inside the last drop-down's rectangle, where it is read again.
Pass MenuBarDispatch() {
    do MouseDriver(3);
    while (Shared.MouseButtons & 1);
    for (;;) {
        const int x = Shared.MouseX;
        if (x >= 3 && x <= 28) {
            // File: New, Load and Save Tile, Exit Draw (which asks to leave with StatusFlag 2).
            FileMenu();
            return Shared.StatusFlag == 2 ? Pass::Leave : Pass::Restart;
        }
        if (x >= 44 && x <= 70) {
            EditMenu();
            return Pass::Restart;
        }
        if (x >= 87 && x <= 112) {
            ViewMenu();
            return Pass::Restart;
        }
        if (x >= 130 && x <= 160) {
            ImageMenu();
            return Pass::Restart;
        }
        if (x >= 285 && x <= 312) {
            TileHelpMenu();
            return Pass::Restart;
        }
        MouseDriver(3);
        if (!InsideOpenMenu()) return Pass::Go;
    }
}

// Rows 2 onwards of the hit chain, top row first; returns as soon as one row has acted. The panel's
// buttons come first, then the palette bar and the canvas.
void HitChainBelowMenuBar(const std::string& key) {
    if (PressToolPanel(key)) return;
    if (Pointer(41, 300, 176, 194)) {
        MouseDriver(2);
        PickFromBar();
        MouseDriver(1);
        ColourValuePanel(0);
        return;
    }
    if (Pointer(5, Tile.GridRight, 14, Tile.GridBottom)) {
        // The canvas stroke: one undo snapshot, then the tool for as long as a button is down.
        TakeUndoSnapshot();
        while (Shared.MouseButtons == 1 || Shared.MouseButtons == 2) PaintStroke();
        Delay(0.2f);
    }
}

// The whole hit chain. A release on the menu bar off every title goes on with the rows below.
Pass HitChain(const std::string& key) {
    if (Pointer(0, 319, 1, 9)) {
        const Pass menu = MenuBarDispatch();
        if (menu != Pass::Go) return menu;
    }
    HitChainBelowMenuBar(key);
    return Pass::Go;
}

void RestartLoop() {
    MouseDriver(0);
    Shared.StatusFlag = 0;
    Tile.CurrentTool = PixovaTool::Pen;
    MouseDriver(1);
}

void LeaveEditor() {
    Shared.StatusFlag = 0;
    ClearUnsavedWork("Pixova");
    EndTileHistory();
    LoadPal(InterfacePath("moxil.pal"));
    Fade("Out", 5);
}

}  // namespace

void DrawEntryScreen() {
    RegisterTileFileOps();
    Tile.UnsavedChanges = 0;
    RegisterUnsavedWork("Pixova", [] { return Tile.UnsavedChanges > 0; });
    MouseDriver(2);
    DrawDesktop(4);
    Shared.ErrorCode = "LostFile";
    Shared.EntryText = "";
    DrawEditorScreen();
    DrawGrid();

    // The tile starts as the staging area below the preview, plain canvas background. The block
    // is one row taller than the tile; that row lands on the preview frame, which the repaint
    // redraws.
    const int right = Tile.PreviewX + Shared.TileWidth - 1, bottom = Shared.TileHeight + 80;
    const auto words = static_cast<size_t>(BlockImageWords(Shared.TileWidth, Shared.TileHeight + 1));
    Tile.TileBuffer.assign(words, 0);
    GetBlock(Tile.PreviewX, 80, right, bottom, Tile.TileBuffer);
    Tile.UndoBuffer = Tile.TileBuffer;
    BoxFill(Tile.PreviewX, 80, right, bottom, 16);
    PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
    RepaintGrid();
    StartTileHistory();
}

void TileEditor() {
    DrawEntryScreen();
    Fade("in", 5);
    MouseDriver(1);
    RestartLoop();
    for (;;) {
        NoteTileChange();
        const std::string key = UpperKey(InKey());
        MouseDriver(3);
        if (key == "\x1b") break;

        if (Shared.MouseButtons != 0 || IsToolKey(key)) {
            const Pass pass = HitChain(key);
            if (pass == Pass::Leave) break;
            if (pass == Pass::Restart) {
                RestartLoop();
                continue;
            }
        }

        if (key == ExtendedKey(67)) NewDirectory();  // F9
        if (key == "\t") SwapImage("No");
        if (key == "V") TileStyleView();
        if (key == "M") {
            MouseDriver(0);
            MouseDriver(7, 0, 640, 0, 200);
            MouseDriver(1);
            MouseDriver(4, 320, 100);
        }
        // Keys beyond the editor's own: the history, playing a sheet, the page that lists them.
        TileHistoryKey(key);
        if (key == CtrlP) PlaySheet();
        if (key == ExtendedKey(Scan::F1)) ShowMoreKeys("Pixova");
        Box(1, 1, 2, 2, 24);
    }
    LeaveEditor();
}

}  // namespace moxil
