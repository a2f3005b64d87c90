// Building the main screen and handing over to an editor.
#include "app/main_screen.h"

#include "draw/tile_editor.h"
#include "draw/tile_state.h"
#include "font/font_editor.h"
#include "font/font_state.h"
#include "formats/formats.h"
#include "map/map_editor.h"
#include "map/map_state.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/palette.h"
#include "shell/screens.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

// Where the eight interface pictures lie on the moxil.gfx screen.
struct IconRect {
    int X1, Y1, X2, Y2;
};
constexpr IconRect IconRects[9] = {{0, 0, 0, 0},       {0, 0, 34, 34},    {35, 0, 69, 34},
                                   {70, 0, 104, 17},   {105, 0, 139, 34}, {140, 0, 174, 34},
                                   {175, 0, 209, 33},  {210, 0, 244, 14}, {70, 18, 95, 30}};

// Runs the named editor until the user leaves it. Editors not built yet return at once, and the
// main screen is rebuilt as after any visit.
void RunEditor(const std::string& name) {
    if (name == "Pixova") TileEditor();
    if (name == "Glyvane") FontEditor();
    if (name == "Terrano") MapEditor();
}

}  // namespace

void InitShared() {
    // New Sprite in the tile editor sets these defaults again through the shared floor.
    RegisterEditorDefaults(&InitShared);
    SetMenuStrings();
    Shared.TileWidth = 16;
    Shared.TileHeight = 16;
    Shared.TileMask = "*.til";
    Tile.CanvasWidth = static_cast<int16_t>((130 / Shared.TileWidth) * Shared.TileWidth);
    Tile.CanvasHeight = static_cast<int16_t>((137 / Shared.TileHeight) * Shared.TileHeight);
    Tile.PreviewX = 136;
    Tile.LeftColour = 0;
    Tile.RightColour = 15;
    Tile.GridColour = 20;
    Tile.ImagePage = 1;
    Tile.MeltLevel = 3;
    Tile.PixelSize = 1;
    Tile.PalettePage = "Page1";
    Map.MapWidth = 20;
    Map.MapHeight = 12;
    Map.MapCells.assign(1, 0);
    Map.ScrollX = 0;
    Map.ScrollY = 0;
    Map.CursorX = 15;
    Map.CursorY = 15;
    Glyphs.GridX = 0;
    Glyphs.GridY = 0;
}

void DrawMainScreen() {
    ChangeDirectory(Shared.StartDir);
    LoadWallpaperTile(InterfacePath("bgtile.til"), Shared.BgTile);
    LoadBlockImage(InterfacePath("palbar.til"), Shared.PalBar);
    ShowScreenPicture(InterfacePath("moxil.gfx"));
    for (int k = 1; k <= 8; ++k) {
        const IconRect& r = IconRects[k];
        GetBlock(r.X1, r.Y1, r.X2, r.Y2, Shared.Icons[k]);
    }
    PutBlock(1, 1, Shared.BgTile);
    const auto base = static_cast<int16_t>(Point(1, 1));
    for (int16_t i = 0; i < 5; ++i) Shared.ShadeColours[i] = static_cast<int16_t>(base - i);
    ClearScreen(0);
    DrawDesktop(1);
    MouseDriver(0);
    MouseDriver(1);
}

void ChangeTo(const std::string& name) {
    MouseDriver(2);
    Backdrop(3, 0, 0, 0, BackdropOp::Put);
    Backdrop(80, 65, 225, 90, BackdropOp::Get);
    int16_t x1 = 80, y1 = 65, x2 = 225, y2 = 90;
    ZoomBox(x1, y1, x2, y2);
    DrawBox(80, 65, 225, 90, 0);
    DrawBox(83, 68, 222, 87, 1);
    Font("Changing to " + name, -1, 74, 1);
    Fade("out", 5);
    Backdrop(80, 65, 0, 0, BackdropOp::Put);
    MouseDriver(1);
    // Every editor starts from the start directory, as on the first visit, whichever directory
    // the code generator's browser left current on the main screen.
    ChangeDirectory(Shared.StartDir);
    SetHostTitle(name);
    RunEditor(name);
    SetHostTitle("");
    MouseDriver(2);
}

}  // namespace moxil
