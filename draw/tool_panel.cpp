// The table of Pixova's panel buttons and what reads it. A tool button's pressed box is its
// press rectangle grown by one pixel each way; the other-image button's box is only wider.
#include "draw/tool_panel.h"

#include <optional>

#include "draw/colour_ops.h"
#include "draw/effects.h"
#include "draw/mask.h"
#include "draw/palette_editing.h"
#include "draw/shape_tools.h"
#include "draw/sheet_view.h"
#include "draw/tile_commands.h"
#include "platform/screen.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

struct Rect {
    int X1 = -1, Y1 = -1, X2 = -1, Y2 = -1;
    constexpr bool Drawn() const { return X1 >= 0; }
};

// Which rows take part while a tile set is shown (SheetMode not 0) or while none is.
enum class Shown { Always, WithSheet, WithoutSheet };

struct PanelButton {
    Rect Hit;     // a press inside acts
    Rect Box;     // drawn pressed when the row acts; none for the areas that draw themselves
    char Key;     // the key that acts as the press does, 0 for none
    int Picture;  // the interface picture drawn from the box's top-left (the hit's, without one)
    std::optional<PixovaTool> Tool;
    void (*Act)();
    Shown When = Shown::Always;
};

constexpr Rect Inside(Rect box) { return {box.X1 + 1, box.Y1 + 1, box.X2 - 1, box.Y2 - 1}; }

// A button whose press rectangle is its box less its edge.
constexpr PanelButton Button(Rect box, char key, int picture, std::optional<PixovaTool> tool, void (*act)()) {
    return {Inside(box), box, key, picture, tool, act};
}
// An area that is not drawn pressed: its routine draws what the press changes.
constexpr PanelButton Area(Rect hit, int picture, void (*act)(), Shown when = Shown::Always) {
    return {hit, {}, 0, picture, std::nullopt, act, when};
}

void Nothing() {}

constexpr PanelButton Panel[] = {
    Button({285, 40, 302, 57}, 'P', 1, PixovaTool::Pen, Nothing),
    Area({220, 11, 245, 25}, 8, StepSheet, Shown::WithSheet),
    Button({303, 40, 319, 57}, 'E', 0, PixovaTool::Erase, Nothing),
    Button({285, 58, 302, 74}, 'F', 0, PixovaTool::Fill, Nothing),
    Button({303, 58, 319, 74}, 'D', 0, PixovaTool::Drop, Nothing),
    Button({285, 110, 302, 127}, 'R', 3, PixovaTool::Replace, ReplaceColour),
    Button({303, 110, 319, 127}, 0, 0, std::nullopt, CreateMask),
    Area({313, 14, 318, 37}, 0, [] { PaletteCommands("", ""); }),
    Area({301, 14, 308, 37}, 0, ColourButtons),
    Area({306, 177, 314, 193}, 0, PalettePageButtons),
    Button({285, 75, 302, 92}, '+', 2, std::nullopt, [] { ResizeTile("X+"); }),
    Button({303, 75, 319, 92}, '-', 0, std::nullopt, [] { ResizeTile("X-"); }),
    Button({285, 93, 302, 109}, '=', 0, std::nullopt, [] { ResizeTile("Y+"); }),
    Button({303, 93, 319, 109}, '_', 0, std::nullopt, [] { ResizeTile("Y-"); }),
    Button({250, 40, 267, 57}, '1', 4, PixovaTool::Lighten, LightenDarken),
    Button({268, 40, 284, 57}, '2', 0, PixovaTool::Darken, LightenDarken),
    Button({250, 58, 267, 74}, '3', 0, PixovaTool::Line, LineTool),
    Button({268, 58, 284, 74}, '4', 0, PixovaTool::Line2, LineTool),
    Button({268, 144, 284, 158}, '5', 0, std::nullopt, SmoothTool),
    Button({250, 144, 267, 158}, '6', 7, std::nullopt, ScatterTool),
    Button({250, 128, 267, 143}, '7', 0, std::nullopt, TextureTool),
    Button({250, 110, 267, 127}, '8', 6, std::nullopt, NoiseTool),
    Button({268, 110, 284, 127}, '9', 0, std::nullopt, MeltTool),
    Button({250, 75, 267, 92}, '0', 5, PixovaTool::Box, BoxTool),
    Button({268, 75, 284, 92}, 0, 0, PixovaTool::BoxFill, BoxTool),
    Button({250, 93, 267, 109}, 0, 0, PixovaTool::Circle, CircleTool),
    Button({268, 93, 284, 109}, 0, 0, PixovaTool::CircleFill, CircleTool),
    {{269, 128, 283, 144}, {268, 128, 284, 144}, 0, 0, std::nullopt,
     [] {
         SwapImage("Yes");
         // The browser closes on the press that chose the file: let it go before the loop reads
         // the button again, or it would paint the canvas cell under the browser's row.
         do MouseDriver(3);
         while (Shared.MouseButtons != 0);
     },
     Shown::WithoutSheet},
};

bool Pressed(const Rect& r) {
    return Shared.MouseButtons != 0 && Shared.MouseX >= r.X1 && Shared.MouseX <= r.X2 && Shared.MouseY >= r.Y1 &&
           Shared.MouseY <= r.Y2;
}

bool TakesPart(Shown when, int16_t sheetMode) {
    return when == Shown::Always || (when == Shown::WithSheet) == (sheetMode != 0);
}

void PutPicture(const PanelButton& b) {
    const Rect& at = b.Box.Drawn() ? b.Box : b.Hit;
    PutBlock(at.X1, at.Y1, Shared.Icons[static_cast<size_t>(b.Picture)]);
}

}  // namespace

void DrawToolPictures() {
    for (const PanelButton& b : Panel)
        if (b.Picture != 0) PutPicture(b);
}

void DrawToolIcons() {
    MouseDriver(2);
    for (const PanelButton& b : Panel)
        if (b.Picture != 0 && b.Box.Drawn()) PutPicture(b);
}

void DrawToolPressed(PixovaTool tool) {
    for (const PanelButton& b : Panel)
        if (b.Tool == tool) {
            DrawBox(b.Box.X1, b.Box.Y1, b.Box.X2, b.Box.Y2, 1);
            return;
        }
}

bool IsToolKey(const std::string& key) {
    if (key.size() != 1) return false;
    for (const PanelButton& b : Panel)
        if (b.Key != 0 && b.Key == key[0]) return true;
    return false;
}

bool PressToolPanel(const std::string& key) {
    const int16_t sheetMode = Tile.SheetMode;
    const bool typed = key.size() == 1;
    for (const PanelButton& b : Panel) {
        if (!TakesPart(b.When, sheetMode)) continue;
        if (!Pressed(b.Hit) && !(typed && b.Key != 0 && b.Key == key[0])) continue;
        if (b.Tool) Tile.CurrentTool = *b.Tool;
        if (b.Box.Drawn()) {
            DrawToolIcons();
            DrawBox(b.Box.X1, b.Box.Y1, b.Box.X2, b.Box.Y2, 1);
            MouseDriver(1);
        }
        b.Act();
        return true;
    }
    return false;
}

}  // namespace moxil
