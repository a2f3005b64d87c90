// The Wallpaper box: ten preset shade ramps as check boxes. A left click (and only the left
// button) on one recolours the wallpaper tile's five shades to that ramp, saves the tile as
// bgtile.til in the start directory, where the main screen reads it, and keeps the new shades.
#include <array>
#include <filesystem>
#include <string>

#include "codeadd/code_generator.h"
#include "codeadd/codeadd_state.h"
#include "formats/block_files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// A preset: its label, drawn at (LabelX, BoxY), and its check box (BoxX, BoxY)-(+6, +6). A click
// counts from BoxX + 1 to ClickRight and from BoxY + 2 to BoxY + 5; the mark goes at
// (BoxX + 1, BoxY + 2). Its ramp runs from Top down by one for each of the five shades.
struct Preset {
    const char* Label;
    int Colour, LabelX, BoxX, BoxY, ClickRight, Top;
};
constexpr std::array<Preset, 10> Presets = {{
    {"Red", 4, 83, 75, 65, 79, 253},
    {"Blue", 1, 83, 75, 75, 79, 229},
    {"Green", 240, 83, 75, 85, 79, 241},
    {"Yellow", 210, 83, 75, 95, 79, 215},
    {"Magenta", 5, 83, 75, 105, 79, 205},
    {"Wood", 190, 160, 150, 65, 156, 191},
    {"Cyan", 142, 160, 150, 75, 156, 144},
    {"Concrete", 118, 160, 150, 85, 156, 121},
    {"Lt. Blue", 106, 160, 150, 95, 156, 109},
    {"Normal", 130, 160, 150, 105, 156, 133},
}};

constexpr int MarkColour = 16;
// Where the tile is recoloured: drawn, changed shade by shade and captured back.
constexpr int WorkX = 180, WorkY = 120, TileSide = 15;

void DrawWallpaperBox() {
    DrawGeneratorPanel();
    Font("Which new Color:", -1, 55, 226);
    for (const Preset& p : Presets) Font(p.Label, p.LabelX, p.BoxY, p.Colour);
    // Column by column, each from the top: a white square in a sunken frame.
    for (const Preset& p : Presets) {
        BoxFill(p.BoxX, p.BoxY, p.BoxX + 6, p.BoxY + 6, 15);
        DrawBox(p.BoxX, p.BoxY, p.BoxX + 6, p.BoxY + 6, 1);
    }
    MouseDriver(1);
    Font("*", CodeAdd.WallpaperMarkX, CodeAdd.WallpaperMarkY, MarkColour);
}

bool Clicked(const Preset& p) {
    return Shared.MouseButtons == 1 && Shared.MouseX >= p.BoxX + 1 && Shared.MouseX <= p.ClickRight &&
           Shared.MouseY >= p.BoxY + 2 && Shared.MouseY <= p.BoxY + 5;
}

// Waits for a left click on a preset (its mark is drawn and kept) or Esc (none). The press that
// chose the menu item can still be held over a check box, so a click counts only once every
// button has been up inside the box.
const Preset* WaitForPreset() {
    bool released = false;
    for (;;) {
        const std::string key = InKey();
        MouseDriver(3);
        released = released || Shared.MouseButtons == 0;
        for (const Preset& p : Presets) {
            if (!released || !Clicked(p)) continue;
            CodeAdd.WallpaperMarkX = static_cast<int16_t>(p.BoxX + 1);
            CodeAdd.WallpaperMarkY = static_cast<int16_t>(p.BoxY + 2);
            MouseDriver(2);
            Font("*", CodeAdd.WallpaperMarkX, CodeAdd.WallpaperMarkY, MarkColour);
            MouseDriver(1);
            return &p;
        }
        if (key == "\x1b") return nullptr;
    }
}

// Each pixel tries the old shades in turn and reads itself again before every try, so a pixel
// moved onto a later old shade moves once more.
void Recolour(const std::array<int16_t, 5>& ramp) {
    MouseDriver(2);
    PutBlock(WorkX, WorkY, Shared.BgTile, PutAction::Copy);
    for (int x = WorkX; x < WorkX + TileSide; ++x)
        for (int y = WorkY; y < WorkY + TileSide; ++y)
            for (size_t e = 0; e < ramp.size(); ++e)
                if (Point(x, y) == Shared.ShadeColours[e]) PSet(x, y, ramp[e]);
    Shared.BgTile.assign(static_cast<size_t>(BlockImageWords(TileSide, TileSide)), 0);
    GetBlock(WorkX, WorkY, WorkX + TileSide - 1, WorkY + TileSide - 1, Shared.BgTile);
    MouseDriver(1);
}

// bgtile.til in the start directory, whichever directory the browser left current. A failed
// save shows the error box; the old file stays as it was.
void SaveWallpaper() {
    const std::string name = (std::filesystem::path(Shared.StartDir) / "bgtile.til").string();
    WithoutFatalErrors([&] { SaveBlockImage(name, Shared.BgTile, WallpaperFileBytes); });
}

}  // namespace

void ChooseWallpaper() {
    DrawWallpaperBox();
    const Preset* chosen = WaitForPreset();
    if (!chosen) return;
    std::array<int16_t, 5> ramp{};
    for (size_t e = 0; e < ramp.size(); ++e) ramp[e] = static_cast<int16_t>(chosen->Top - static_cast<int>(e));
    Recolour(ramp);
    SaveWallpaper();
    Shared.ShadeColours = ramp;
}

}  // namespace moxil
