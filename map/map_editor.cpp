// Terrano's main loop. Each pass reads one key and the mouse. A press on "Map" opens its drop-down
// when it is let go over the menu bar (and leaves the editor when it is let go below and right of
// the title); a press on "Help" shows the help pages. Then the key acts, tested in a fixed order,
// and "M" resets the mouse. The drop-down's Load, Save and Preview end in a restart: the cursor
// is drawn again and the mouse is reset. Each pass begins by handing the map to the history, so
// whatever one key did is one step.
#include "map/map_editor.h"

#include <algorithm>
#include <string>

#include "files/file_dialog.h"
#include "map/map_file_ops.h"
#include "map/map_history.h"
#include "map/map_settings.h"
#include "map/map_state.h"
#include "map/map_tools.h"
#include "map/map_view.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "shell/font_text.h"
#include "shell/help.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "shell/unsaved_work.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

enum class Pass { Go, Restart, Leave };

constexpr MenuRow MapRows[] = {{13, 24, "New Map", 14},
                               {23, 34, "Load Map", 24},
                               {33, 44, "Save Map", 34},
                               {43, 54, "Preview Map", 44},
                               {56, 67, "Exit Map", 57}};
enum MapRow { NewMapRow, LoadMapRow, SaveMapRow, PreviewMapRow, ExitMapRow };

bool ButtonDown() { return Shared.MouseButtons != 0; }

void CloseDropDown() { Backdrop(Shared.MenuX, 0, 0, 0, BackdropOp::Put); }

// "Exit Map": back to the start directory with the interface palette and font.
void ExitSequence() {
    ChangeDirectory(Shared.StartDir);
    Shared.StatusFlag = 0;
    LoadPal(InterfacePath("moxil.pal"));
    Fade("Out", 5);
    LoadFont(InterfacePath("moxil.qbf"));
}

// The screen that Preview Map and Save Map put back still shows the cursor, so the cell is put
// back clean before it is saved again: a later step must leave no bracket behind.
void RestartSteps() {
    RestoreCursorBackdrop();
    SaveCursorBackdrop();
    DrawCursor();
    MouseDriver(0);
    MouseDriver(1);
}

// The "Map" drop-down until the pointer leaves it or a row other than New Map is clicked.
Pass MapDropDown() {
    int16_t x = 3;
    OpenMenu(Shared.MenuItems[4], x, 4);
    for (;;) {
        switch (TrackMenu(MapRows)) {
            case NewMapRow: NewMap(); continue;
            case LoadMapRow: FileOp("LM"); return Pass::Restart;
            case SaveMapRow: FileOp("SM"); return Pass::Restart;
            case PreviewMapRow:
                CloseDropDown();
                PreviewMap();
                return Pass::Restart;
            case ExitMapRow: ExitSequence(); return Pass::Leave;
            default: break;
        }
        if (!InsideOpenMenu()) {
            CloseDropDown();
            return Pass::Go;
        }
    }
}

// The mouse part of a pass: the "Map" title and the "Help" title.
Pass MenuBar() {
    if (Shared.MouseX < 46 && Shared.MouseY < 11 && ButtonDown()) {
        do MouseDriver(3);
        while (Shared.MouseButtons == 1);
        if (Shared.MouseX > 46 && Shared.MouseY > 11) return Pass::Leave;
        return MapDropDown();
    }
    if (Shared.MouseX > 285 && Shared.MouseX < 312 && Shared.MouseY < 11 && ButtonDown()) ShowHelp("Terrano");
    return Pass::Go;
}

// Enter: the picker takes the whole screen, then the editor's screen is built again around the
// cursor's place, with the status line, which the new menu bar would otherwise leave empty.
void ChooseTile() {
    const int16_t x = Map.CursorX, y = Map.CursorY;
    PickTile();
    DrawDesktop(3);
    DrawMapStatus();
    SetupMapView();
    Map.CursorX = x;
    Map.CursorY = y;
    DrawMapView();
    DrawCursor();
}

// "P": a palette chosen in the browser is set at once.
void BrowsePalette() {
    BrowseForName("*.pal");
    MouseDriver(1);
    if (Shared.EntryText == "Esc" || Shared.EntryText.empty()) return;
    Shared.ErrorCode = "Unsupported";
    Shared.StatusFlag = 0;
    LoadPal(Shared.EntryText);
}

void FillMap() {
    std::fill(Map.MapCells.begin(), Map.MapCells.end(), Map.CurrentTile);
    Map.Unsaved = true;
    DrawMapView();
}

void TogglePaintMode() {
    Map.PaintMode = !Map.PaintMode;
    PutTileQuietly();
}

void Resize() {
    ResizeMap();
    KeepCursorOnCell();
    DrawMapView();
}

// The key table, first match acting. False when the key leaves the editor.
bool ActOnKey(const std::string& key) {
    if (key == "\x1b") return false;
    if (key == "P") BrowsePalette();
    else if (key == ExtendedKey(Scan::Right)) MoveCursor(CursorStep::Right);
    else if (key == ExtendedKey(Scan::Left)) MoveCursor(CursorStep::Left);
    else if (key == ExtendedKey(Scan::Down)) MoveCursor(CursorStep::Down);
    else if (key == ExtendedKey(Scan::Up)) MoveCursor(CursorStep::Up);
    else if (key == "\r") ChooseTile();
    else if (key == "\t") TogglePaintMode();
    else if (key == "R") Resize();
    else if (key == "S") FileOp("SM|");
    else if (key == "L") FileOp("LM|");
    else if (key == "U") Map.CurrentTile = MapCell(Map.CellX, Map.CellY);
    else if (key == "F") FillMap();
    else if (key == "8") ScrollMap(ScrollStep::Up);
    else if (key == "2") ScrollMap(ScrollStep::Down);
    else if (key == "4") ScrollMap(ScrollStep::Left);
    else if (key == "6") ScrollMap(ScrollStep::Right);
    else if (key == " ") PutTile();
    else if (key == "G") BlockCopy();
    return true;
}

void ResetMouseCentred() {
    MouseDriver(0);
    MouseDriver(7, 0, 640, 0, 200);
    MouseDriver(1);
    MouseDriver(4, 320, 100);
}

// The loop until a way out: Esc, "Exit Map" or the release off the title.
void RunLoop() {
    for (;;) {
        NoteMapChange();
        const std::string key = UpperKey(InKey());
        MouseDriver(3);
        const Pass pass = MenuBar();
        if (pass == Pass::Leave) return;
        if (pass == Pass::Restart) {
            RestartSteps();
            continue;
        }
        if (!ActOnKey(key)) return;
        if (key == "M") ResetMouseCentred();
        // Keys beyond the editor's own: the history and the page that lists its keys.
        MapHistoryKey(key);
        if (key == ExtendedKey(Scan::F1)) ShowMoreKeys("Terrano");
    }
}

}  // namespace

void NewMap() {
    CloseDropDown();
    ClearMap(20, 12);
    Map.MapFileName.clear();
    Map.Unsaved = false;
    SetupMapView();
    PullCursorIntoMap();
    DrawMapView();
    DrawCursor();
    // The drop-down goes on following the pointer; when it goes, the screen put back must be the
    // new empty view, not the map that was there when it opened.
    Backdrop(Shared.MenuX, 0, Shared.MenuX + 78, Shared.MenuBottom, BackdropOp::Get);
}

void MapEditor() {
    RegisterMapFileOps();
    Map.SizeMapToView = true;
    Map.MapFileName.clear();
    Map.CursorX = Map.CursorY = ViewOrigin;
    MouseDriver(2);
    if (!MapSettings()) {
        ChangeDirectory(Shared.StartDir);
        return;
    }
    Map.Unsaved = false;
    DrawMapStatus();
    SaveCursorBackdrop();
    DrawCursor();
    MouseDriver(0);
    MouseDriver(1);
    Map.SizeMapToView = false;
    Map.CellX = Map.CellY = 1;

    // The map is left behind with the editor, so a later close of the window has nothing of
    // Terrano's to lose.
    RegisterUnsavedWork("Terrano", [] { return Map.Unsaved; });
    StartMapHistory();
    RunLoop();
    EndMapHistory();
    ClearUnsavedWork("Terrano");
}

}  // namespace moxil
