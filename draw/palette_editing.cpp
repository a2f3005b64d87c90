// Palette editing in Pixova. The bar shows 52 x 4 cells of 4 x 4 pixels, numbered column by
// column; colour edits go straight to the display palette and leave PalArray alone, so leaving
// the editor (which reloads moxil.pal) or the reset box brings the interface colours back.
#include "draw/palette_editing.h"

#include "draw/tile_state.h"
#include "files/file_dialog.h"
#include "platform/dac.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "shell/font_text.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

int FirstColourOfPage() { return Tile.PalettePage == "Page1" ? 254 : 0; }
int ColourStep() { return Tile.PalettePage == "Page1" ? -1 : 1; }

void DrawColourLabel(int n) {
    BoxFill(200, 2, 280, 9, 24);
    Font("Color: " + Str(n), 200, 2, 5);
}

void ResetBox() {
    Backdrop(100, 50, 220, 100, BackdropOp::Get);
    DrawBox(100, 50, 220, 100, 0);
    DrawBox(120, 80, 150, 95, 0);
    DrawBox(170, 80, 200, 95, 0);
    Font("Reset Palette", -1, 64, 1);
    Font("Yes", 128, 84, 4);
    Font("No", 182, 84, 4);

    // The box is modal: only a left press on Yes, No or the gap between them closes it.
    Shared.MouseButtons = 0;
    do {
        MouseDriver(3);
    } while (!(Shared.MouseButtons == 1 && Shared.MouseX >= 121 && Shared.MouseX <= 189 &&
               Shared.MouseY >= 81 && Shared.MouseY <= 94));

    if (Shared.MouseX <= 149) {
        PressButton(120, 80, 150, 95);
        if (CurrentDirectory() != Shared.StartDir) ChangeDirectory(Shared.StartDir);
        LoadPal(InterfacePath("moxil.pal"));
        // The page shown stays the page the bar numbers its cells by.
    } else {
        PressButton(170, 80, 200, 95);
    }
    Backdrop(100, 50, 100, 50, BackdropOp::Put);
}

}  // namespace

void DrawPaletteBar() {
    if (Tile.PalettePage != "Page1" && Tile.PalettePage != "Page2") return;
    int n = FirstColourOfPage();
    for (int i = 0; i <= 51; ++i) {
        for (int j = 0; j <= 3; ++j) {
            Box(40 + 5 * i, 175 + 5 * j, 45 + 5 * i, 180 + 5 * j, 0);
            // A cell whose interior is already 0 is not refilled: the fill starts on its border
            // colour. Entry 254 stays black once "Page2" has painted entry 0 there.
            Paint(42 + 5 * i, 177 + 5 * j, n, 0);
            n += ColourStep();
        }
    }
}

void PalettePageButtons() {
    MouseDriver(2);
    if (Shared.MouseY > 185) {
        Tile.PalettePage = "Page1";
        DrawBox(305, 175, 315, 184, 2);
        DrawBox(305, 184, 315, 194, 1);
        DrawPaletteBar();
    }
    if (Shared.MouseY < 185) {
        Tile.PalettePage = "Page2";
        DrawBox(305, 175, 315, 184, 1);
        DrawBox(305, 184, 315, 194, 2);
        DrawPaletteBar();
    }
    MouseDriver(1);
    Delay(0.125f);
}

void PickFromBar() {
    const int buttons = Shared.MouseButtons;
    if (buttons != 1 && buttons != 2) return;
    int16_t& target = buttons == 1 ? Tile.LeftColour : Tile.RightColour;
    const int swatchX = buttons == 1 ? 5 : 19;

    Box(Tile.PaletteMarkX - 1, Tile.PaletteMarkY - 1, Tile.PaletteMarkX + 4, Tile.PaletteMarkY + 4, 255);
    // A marker at its start position (0, 0) lies on the menu bar's top-left corner: mend it.
    Line(0, 0, 0, 9, 27);
    Line(0, 0, 5, 0, 27);
    BoxFill(1, 1, 4, 5, 24);

    MouseDriver(3);
    int n = FirstColourOfPage();
    for (int x0 = 41; x0 <= 301; x0 += 5) {
        for (int y0 = 176; y0 <= 191; y0 += 5) {
            if (Shared.MouseX >= x0 && Shared.MouseX <= x0 + 3 && Shared.MouseY >= y0 && Shared.MouseY <= y0 + 4) {
                BoxFill(swatchX, 174, swatchX + 10, 182, n);
                DrawBox(swatchX, 174, swatchX + 10, 182, 1);
                Delay(0.255f);
                Box(x0 - 1, y0 - 1, x0 + 4, y0 + 4, 243);
                Tile.PaletteMarkX = static_cast<int16_t>(x0);
                Tile.PaletteMarkY = static_cast<int16_t>(y0);
                DrawColourLabel(n);
                // No tool draws in the grid's own colour: a cell of that colour would merge
                // with the grid lines and could never be refilled.
                target = static_cast<int16_t>(n == Tile.GridColour ? 180 : n);
                return;
            }
            n += ColourStep();
        }
    }
    // The column between two cells: the marker is gone and the colour stays.
}

void ColourValuePanel(int form) {
    const Rgb6 c = GetDac(Tile.LeftColour);
    const int values[3] = {c.R, c.G, c.B};
    constexpr int rowY[3] = {13, 22, 31};
    constexpr int colours[3] = {4, 238, 1};
    if (form == 1) {
        BoxFill(284, 13, 297, 38, 24);
    } else {
        DrawBox(246, 11, 319, 39, 0);
        const char* labels[3] = {"Red:  ", "Green:", "Blue: "};
        for (int k = 0; k < 3; ++k) Font(labels[k], 250, rowY[k], colours[k]);
    }
    for (int k = 0; k < 3; ++k) Font(Str(values[k]), 279, rowY[k], colours[k]);
    if (form == 1) return;
    for (int k = 0; k < 3; ++k) DrawBox(300, rowY[k] + 1, 309, rowY[k] + 5, 0);
    for (int k = 0; k < 3; ++k) Font("#", 301, rowY[k], 1);
    PutBlock(311, 12, Shared.PalBar);
}

void ColourButtons() {
    if (Tile.LeftColour == 0) return;
    MouseDriver(2);
    Shared.MouseButtons = 0;
    const Rgb6 c = GetDac(Tile.LeftColour);
    int rgb[3] = {c.R, c.G, c.B};
    MouseDriver(3);
    if (Shared.MouseButtons == 1 && Shared.MouseX >= 300 && Shared.MouseX <= 309) {
        const int step = Shared.MouseX <= 304 ? 1 : -1;
        int* value = nullptr;
        if (Shared.MouseY >= 14 && Shared.MouseY <= 18) value = &rgb[0];
        else if (Shared.MouseY >= 23 && Shared.MouseY <= 27) value = &rgb[1];
        else if (Shared.MouseY >= 32 && Shared.MouseY <= 36) value = &rgb[2];
        if (value) {
            *value += step;
            if (*value > 63) *value = 0;
            if (*value < 0) *value = 63;
        }
        SetDac(Tile.LeftColour, rgb[0], rgb[1], rgb[2]);
        ColourValuePanel(1);
    }
    MouseDriver(1);
    Delay(0.125f);
}

void PaletteCommands(const std::string& /*first*/, const std::string& command) {
    Shared.MouseButtons = 0;
    if ((Shared.MouseY >= 13 && Shared.MouseY <= 19) || command == "reset") {
        ResetBox();
    } else if ((Shared.MouseY >= 21 && Shared.MouseY <= 29) || command == "save") {
        FileOp("SP|");
    } else if ((Shared.MouseY >= 31 && Shared.MouseY <= 38) || command == "load") {
        FileOp("LP|");
    }
}

}  // namespace moxil
