// Glyvane's main loop. Each pass reads one key and the mouse. A press on the "Font" title opens
// the drop-down when the button comes up over the bar (anywhere else it leaves the editor); a
// press on "Help" shows the help page; then the key acts, the first row of the key table that
// matches, and with no key of the table the two step buttons are tried. "M" re-centres the mouse
// after all that. Space is the only edit: it inverts the bit under the grid cursor. Each pass
// begins by handing the font to the history, so each edit, new font or load is one step.
#include "font/font_editor.h"

#include <string>

#include "files/file_dialog.h"
#include "font/font_file_ops.h"
#include "font/font_history.h"
#include "font/font_preview.h"
#include "font/font_screen.h"
#include "font/font_state.h"
#include "font/glyph_bits.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "shell/help.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "shell/unsaved_work.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

enum class Pass { Go, Leave };

// The "Font" drop-down, whose items stand one below the other from y 14; "Exit Font" is below
// the separator.
enum FontItem { NewFont, LoadFont, SaveFont, Preview, ExitFont };
constexpr MenuRow FontRows[] = {{13, 24, "New Font", 14},
                                {23, 34, "Load Font", 24},
                                {33, 44, "Save Font", 34},
                                {43, 54, "Preview Font", 44},
                                {56, 67, "Exit Font", 57}};

// A reset driver with the pointer shown, after every menu action.
void MouseSteps() {
    MouseDriver(0);
    MouseDriver(1);
}

// The start steps of every visit (the font kept) and of a new font (the font and its file name
// cleared).
void StartSteps(bool newFont) {
    if (newFont) {
        Shared.EditFont.fill(0);
        Glyphs.FontFileName.clear();
        Glyphs.Unsaved = false;
    }
    Glyphs.GridX = 0;
    Glyphs.GridY = 0;
    DrawFontScreen();
    ShowGlyph(65);
    MoveGridCursor(0, 0);
    Fade("in", 5);
    MouseSteps();
}

// One character back or forward, from 32 round to 122 and back.
void StepGlyph(int step) {
    int code = Glyphs.GlyphCode + step;
    if (code < FirstGlyph) code = LastGlyph;
    if (code > LastGlyph) code = FirstGlyph;
    ShowGlyph(code);
}

// A click chooses the row under the pointer; each action closes the menu itself. A click inside
// the menu but on no row (its top edge, the separator) does nothing, and leaving the menu's
// rectangle closes it with nothing done.
Pass FontMenu() {
    int row = TrackMenu(FontRows);
    while (row < 0 && InsideOpenMenu()) row = TrackMenu(FontRows);
    switch (row) {
        case NewFont:
            Backdrop(Shared.MenuX, 0, 0, 0, BackdropOp::Put);
            StartSteps(true);
            return Pass::Go;
        case LoadFont: FileOp("LF"); break;
        case SaveFont: FileOp("SF"); break;
        case Preview: PreviewFont(); break;
        case ExitFont:
            ChangeDirectory(Shared.StartDir);
            Fade("Out", 5);
            return Pass::Leave;
        default:
            Backdrop(Shared.MenuX, 0, 0, 0, BackdropOp::Put);
            return Pass::Go;
    }
    MouseSteps();
    return Pass::Go;
}

// The "Font" title held down: released off the bar leaves the editor at once.
Pass FontTitle() {
    do MouseDriver(3);
    while (Shared.MouseButtons == 1);
    if (Shared.MouseX > 46 && Shared.MouseY > 11) return Pass::Leave;
    int16_t x = 3;
    OpenMenu(Shared.MenuItems[3], x, 4);
    return FontMenu();
}

// The two step buttons under the grid, for a left button held on one of them.
void StepButtons() {
    if (Shared.MouseButtons != 1 || Shared.MouseY < 121 || Shared.MouseY > 131) return;
    if (Shared.MouseX > 32 && Shared.MouseX < 45) {
        StepGlyph(-1);
        PressButton(33, 121, 44, 131);
    } else if (Shared.MouseX > 65 && Shared.MouseX < 78) {
        StepGlyph(1);
        PressButton(66, 121, 77, 131);
    }
}

Pass ActOnKey(const std::string& key) {
    if (key == "\x1b") return Pass::Leave;
    if (key == ExtendedKey(Scan::Left)) MoveGridCursor(Glyphs.GridX - 1, Glyphs.GridY);
    else if (key == ExtendedKey(Scan::Right)) MoveGridCursor(Glyphs.GridX + 1, Glyphs.GridY);
    else if (key == ExtendedKey(Scan::Up)) MoveGridCursor(Glyphs.GridX, Glyphs.GridY - 1);
    else if (key == ExtendedKey(Scan::Down)) MoveGridCursor(Glyphs.GridX, Glyphs.GridY + 1);
    else if (key == " ") {
        ToggleGlyphBit(Glyphs.GlyphCode, Glyphs.GridX, Glyphs.GridY);
        Glyphs.Unsaved = true;
        ShowGlyph(Glyphs.GlyphCode);
    } else if (key == "4" || key == "V") StepGlyph(-1);
    else if (key == "6" || key == "B") StepGlyph(1);
    else if (key == "N") StartSteps(true);
    else if (key == "S") FileOp("SF|");
    else if (key == "L") FileOp("LF|");
    else StepButtons();

    if (key == "M") {
        MouseDriver(0);
        MouseDriver(7, 0, 640, 0, 200);
        MouseDriver(1);
        MouseDriver(4, 320, 100);
    }
    // Keys beyond the editor's own: the history and the page that lists its keys.
    FontHistoryKey(key);
    if (key == ExtendedKey(Scan::F1)) ShowMoreKeys("Glyvane");
    return Pass::Go;
}

Pass OnePass() {
    NoteFontChange();
    const std::string key = UpperKey(InKey());
    MouseDriver(3);
    if (Shared.MouseX < 46 && Shared.MouseY < 11 && Shared.MouseButtons == 1) {
        if (FontTitle() == Pass::Leave) return Pass::Leave;
    } else if (Shared.MouseX > 285 && Shared.MouseX < 312 && Shared.MouseY < 11 && Shared.MouseButtons != 0) {
        ShowHelp("Glyvane");
    }
    return ActOnKey(key);
}

}  // namespace

void FontEditor() {
    RegisterFontFileOps();
    // The font stays in EditFont when the editor is left, and so does the question about it.
    RegisterUnsavedWork("Glyvane", [] { return Glyphs.Unsaved; });
    StartSteps(false);
    StartFontHistory();
    while (OnePass() == Pass::Go) {
    }
}

}  // namespace moxil
