// Pixova's main loop. Each pass reads one key and the mouse; a pressed button or a tool key walks
// the hit chain below from the top and the first row that matches acts. Pen, Erase, Fill and Drop
// only choose what a press on the canvas does; the shapes and effects run at once and keep control
// until they end. Every menu of the menu bar ends in a restart of the loop: the mouse driver is
// reset and the tool is the Pen again.
#include "draw/tile_editor.h"

#include <string>

#include "draw/colour_ops.h"
#include "draw/edit_menu.h"
#include "draw/effects.h"
#include "draw/editor_screen.h"
#include "draw/image_menu.h"
#include "draw/mask.h"
#include "draw/paint_tools.h"
#include "draw/palette_editing.h"
#include "draw/shape_tools.h"
#include "draw/sheet_view.h"
#include "draw/tile_commands.h"
#include "draw/tile_file_ops.h"
#include "draw/tile_help.h"
#include "draw/tile_state.h"
#include "platform/keyboard.h"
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

// A tool button shown down, the others up.
void Pressed(int x1, int y1, int x2, int y2) {
    DrawToolIcons();
    DrawBox(x1, y1, x2, y2, 1);
    MouseDriver(1);
}

void Choose(const char* tool, int x1, int y1, int x2, int y2) {
    Tile.CurrentTool = tool;
    Pressed(x1, y1, x2, y2);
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

// Rows 2 onwards of the hit chain, top row first; returns as soon as one row has acted.
void HitChainBelowMenuBar(const std::string& key) {
    const int16_t sheetMode = Tile.SheetMode;
    if (Pointer(286, 301, 41, 56) || key == "P") { Choose("Pen", 285, 40, 302, 57); return; }
    if (sheetMode != 0 && Pointer(220, 245, 11, 25)) { StepSheet(); return; }
    if (Pointer(304, 318, 41, 56) || key == "E") { Choose("Erase", 303, 40, 319, 57); return; }
    if (Pointer(286, 301, 59, 73) || key == "F") { Choose("Fill", 285, 58, 302, 74); return; }
    if (Pointer(304, 318, 59, 73) || key == "D") { Choose("Drop", 303, 58, 319, 74); return; }
    if (Pointer(286, 301, 111, 126) || key == "R") { Choose("Replace", 285, 110, 302, 127); ReplaceColour(); return; }
    if (Pointer(304, 318, 111, 126)) { Pressed(303, 110, 319, 127); CreateMask(); return; }
    if (Pointer(313, 318, 14, 37)) { PaletteCommands("", ""); return; }
    if (Pointer(301, 308, 14, 37)) { ColourButtons(); return; }
    if (Pointer(306, 314, 177, 193)) { PalettePageButtons(); return; }
    if (Pointer(286, 301, 76, 91) || key == "+") { Pressed(285, 75, 302, 92); ResizeTile("X+"); return; }
    if (Pointer(304, 318, 76, 91) || key == "-") { Pressed(303, 75, 319, 92); ResizeTile("X-"); return; }
    if (Pointer(286, 301, 94, 108) || key == "=") { Pressed(285, 93, 302, 109); ResizeTile("Y+"); return; }
    if (Pointer(304, 318, 94, 108) || key == "_") { Pressed(303, 93, 319, 109); ResizeTile("Y-"); return; }
    if (Pointer(251, 266, 41, 56) || key == "1") { Choose("Lighten", 250, 40, 267, 57); LightenDarken(); return; }
    if (Pointer(269, 283, 41, 56) || key == "2") { Choose("Darken", 268, 40, 284, 57); LightenDarken(); return; }
    if (Pointer(251, 266, 59, 73) || key == "3") { Choose("Line", 250, 58, 267, 74); LineTool(); return; }
    if (Pointer(269, 283, 59, 73) || key == "4") { Choose("Line2", 268, 58, 284, 74); LineTool(); return; }
    if (Pointer(269, 283, 145, 157) || key == "5") { Pressed(268, 144, 284, 158); SmoothTool(); return; }
    if (Pointer(251, 266, 145, 157) || key == "6") { Pressed(250, 144, 267, 158); ScatterTool(); return; }
    if (Pointer(251, 266, 129, 142) || key == "7") { Pressed(250, 128, 267, 143); TextureTool(); return; }
    if (Pointer(251, 266, 111, 126) || key == "8") { Pressed(250, 110, 267, 127); NoiseTool(); return; }
    if (Pointer(269, 283, 111, 126) || key == "9") { Pressed(268, 110, 284, 127); MeltTool(); return; }
    if (Pointer(251, 266, 76, 91) || key == "0") { Choose("Box", 250, 75, 267, 92); BoxTool(); return; }
    if (Pointer(269, 283, 76, 91)) { Choose("BoxFill", 268, 75, 284, 92); BoxTool(); return; }
    if (Pointer(251, 266, 94, 108)) { Choose("Circle", 250, 93, 267, 109); CircleTool(); return; }
    if (Pointer(269, 283, 94, 108)) { Choose("CircleFill", 268, 93, 284, 109); CircleTool(); return; }
    if (sheetMode == 0 && Pointer(269, 283, 128, 144)) {
        Pressed(268, 128, 284, 144);
        SwapImage("Yes");
        // The browser closes on the press that chose the file: let it go before the loop reads the
        // button again, or it would paint the canvas cell under the browser's row.
        do MouseDriver(3);
        while (Shared.MouseButtons != 0);
        return;
    }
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

bool IsToolKey(const std::string& key) {
    static const std::string keys = "PEFDR+-=_1234567890";
    return key.size() == 1 && keys.find(key[0]) != std::string::npos;
}

void RestartLoop() {
    MouseDriver(0);
    Shared.StatusFlag = 0;
    Tile.CurrentTool = "Pen";
    MouseDriver(1);
}

void LeaveEditor() {
    Shared.StatusFlag = 0;
    ClearUnsavedWork("Pixova");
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
}

void TileEditor() {
    DrawEntryScreen();
    Fade("in", 5);
    MouseDriver(1);
    RestartLoop();
    for (;;) {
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
        Box(1, 1, 2, 2, 24);
    }
    LeaveEditor();
}

}  // namespace moxil
