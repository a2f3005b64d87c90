// The interface-file generator: reads the text sources in assets/src and builds the bytes of
// every interface and workspace file, plus a contact sheet that shows the assets at a glance.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/png.h"

namespace moxil::assets {

using Bytes = std::vector<uint8_t>;

// A rectangle of palette indices; Transparent marks pixels a text picture leaves unset.
constexpr int Transparent = -1;
struct Picture {
    int Width = 0, Height = 0;
    std::vector<int> Pixels;  // row by row; Transparent or 0..255
    Picture() = default;
    Picture(int w, int h, int fill) : Width(w), Height(h), Pixels(static_cast<size_t>(w) * h, fill) {}
    int At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    void Set(int x, int y, int c) {
        if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[static_cast<size_t>(y) * Width + x] = c;
    }
};

// A source file that cannot be understood; the message names the file and line.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- Text sources -------------------------------------------------------------------------

using FontBytes = std::array<uint8_t, 732>;
FontBytes ParseFont(const std::string& text, const std::string& name);
DacPalette ParsePalette(const std::string& text, const std::string& name);
// "legend ... end" followed by named pictures ("icon NAME" or "tile NAME" ... "end").
std::map<std::string, Picture> ParsePictures(const std::string& text, const std::string& name);
// The wallpaper: digits 0..4, each the shade n - digit.
Picture ParseWallpaper(const std::string& text, const std::string& name, int top);
// The sample map: a legend of characters to tile names and the rows of cells.
struct MapSource {
    std::map<char, std::string> Legend;
    std::vector<std::string> Rows;
};
MapSource ParseMap(const std::string& text, const std::string& name);

// --- File layouts -------------------------------------------------------------------------

Bytes BlockImage(const Picture& picture);         // width x 8, height, pixels
Bytes BlockSave(const Bytes& data);               // 253, segment, offset, length, data
Bytes BlockSaveTile(const Picture& picture);      // block image + 96 zero bytes
// A map as the map editor saves it; cells[x][y] are tile numbers.
std::string MapText(const std::vector<std::vector<int>>& cells);
std::string WithCrLf(const std::string& text);

// --- Screen layout of the interface pictures ----------------------------------------------

struct Rect {
    int X1, Y1, X2, Y2;  // corners included
    int Width() const { return X2 - X1 + 1; }
    int Height() const { return Y2 - Y1 + 1; }
};
// The eight pictures cut from moxil.gfx, picture k at index k - 1.
extern const std::array<Rect, 8> IconRects;
// Where the tool editor copies each picture on its screen.
extern const std::array<Rect, 8> IconScreenPlaces;

// One button of a picture: its outer rectangle on the tool editor's screen and its icon.
struct Button {
    int Picture;  // 1..8
    Rect Outer;   // screen coordinates
    const char* Icon;
};
extern const std::vector<Button> Buttons;

// The palette command buttons, drawn at (311, 12): reset, save, load.
constexpr int PalBarX = 311, PalBarY = 12;
struct PalBarButton {
    Rect Outer;  // screen coordinates
    const char* Icon;
};
extern const std::array<PalBarButton, 3> PalBarButtons;

// --- The whole build ----------------------------------------------------------------------

struct Workspace {
    std::vector<std::pair<std::string, Bytes>> Files;  // relative path ("tiles/01grass.til"), bytes
    DacPalette Palette{};
    FontBytes Font{};
    Picture Screen;        // moxil.gfx as a picture
    Picture PaletteBar;    // palbar.til's picture
    Picture Wallpaper;     // bgtile.til's picture
    std::map<std::string, Picture> Tiles;
    std::map<std::string, Picture> Icons;  // the tool-button icons by name
    const Bytes* Find(const std::string& path) const;
};

// Reads every source under sourceDir (the assets/src folder) and builds the workspace files.
Workspace BuildWorkspace(const std::string& sourceDir);

// Writes every file of the workspace under outDir, making folders as needed.
void WriteWorkspace(const Workspace& workspace, const std::string& outDir);

// The contact sheet: the font, the palette in ramps, the pictures, the wallpaper and the tiles.
Picture ContactSheet(const Workspace& workspace);

// The program's desktop icon at its own small size: a sample tile with Pixova's pen over it.
Picture AppIcon(const Workspace& workspace);
// `picture` enlarged `factor` times, each pixel a solid block.
Picture Enlarged(const Picture& picture, int factor);

}  // namespace moxil::assets
