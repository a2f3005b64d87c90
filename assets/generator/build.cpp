// Builds every workspace file from the sources: the five interface files, the map editor's
// settings and the sample tiles, map, font, palette and BASIC program.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/generator/assets.h"
#include "formats/palette_files.h"

namespace moxil::assets {
namespace {

// Text sources are parsed into pictures, a font and a palette, laid out, and turned into byte
// vectors collected in Workspace::Files; the disk is written only by WriteWorkspace.
// BuildWorkspace sets the order: icons are parsed before the screen and palette bar that use them,
// and tiles are numbered before the map that refers to them. The block helpers nest, BlockImage
// putting a size header before the pixels and BlockSave a file header before that. A source that
// does not fit the layout stops the build with a SourceError.
constexpr int WallpaperTop = 133;  // the "Normal" wallpaper ramp: 133 down to 129
constexpr int FaceColour = 24, LightEdge = 27, DarkEdge = 21;

std::string ReadSource(const std::string& dir, const std::string& name) {
    std::ifstream in(std::filesystem::path(dir) / name, std::ios::binary);
    if (!in) throw SourceError(name + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Low byte first, and only the low 16 bits are kept: 64000 (0xFA00) becomes 00 FA, while a value
// above 65535 would lose its upper part.
void Put16(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A raised button as the widgets draw it: the face, then the top, left, right and bottom edges.
void RaisedBox(Picture& picture, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) picture.Set(x, y, FaceColour);
    for (int x = x1; x <= x2; ++x) picture.Set(x, y1, LightEdge);
    for (int y = y1; y <= y2; ++y) picture.Set(x1, y, LightEdge);
    // The dark edges come after the light ones and so own the top-right and bottom-left corners;
    // only the top-left corner stays light.
    for (int y = y1; y <= y2; ++y) picture.Set(x2, y, DarkEdge);
    for (int x = x1; x <= x2; ++x) picture.Set(x, y2, DarkEdge);
}

const Picture& Icon(const std::map<std::string, Picture>& icons, const std::string& name) {
    auto found = icons.find(name);
    if (found == icons.end()) throw SourceError("icons.txt: no icon named " + name);
    return found->second;
}

// Draws a button at `outer` (in the picture's own coordinates) with its icon centred inside.
void DrawButton(Picture& picture, Rect outer, const Picture& icon, const std::string& name) {
    RaisedBox(picture, outer.X1, outer.Y1, outer.X2, outer.Y2);
    int innerW = outer.Width() - 2, innerH = outer.Height() - 2;
    // An icon may fill the face but not cover the one-pixel edges, hence the 2 taken off each
    // inner size.
    if (icon.Width > innerW || icon.Height > innerH)
        throw SourceError("icons.txt: icon " + name + " does not fit inside its button");
    // An odd spare pixel goes to the right: an inner width of 14 and an icon 9 wide leave 2 pixels
    // before it and 3 after.
    int left = outer.X1 + 1 + (innerW - icon.Width) / 2;
    int top = outer.Y1 + 1 + (innerH - icon.Height) / 2;
    for (int y = 0; y < icon.Height; ++y)
        for (int x = 0; x < icon.Width; ++x)
            if (icon.At(x, y) != Transparent) picture.Set(left + x, top + y, icon.At(x, y));
}

// Each picture is first composed as it lies on the tool editor's screen, in coordinates relative
// to its place there, then copied to the rectangle from which the main screen cuts it.
Picture BuildScreen(const std::map<std::string, Picture>& icons) {
    Picture screen(320, 200, 0);
    for (size_t k = 0; k < IconRects.size(); ++k) {
        const Rect& place = IconScreenPlaces[k];
        Picture picture(place.Width(), place.Height(), 0);
        for (const Button& button : Buttons) {
            if (button.Picture != static_cast<int>(k) + 1) continue;
            // A button reaching past its place is shrunk to fit instead of being clipped, so its
            // dark right and bottom edges still show.
            Rect local{button.Outer.X1 - place.X1, button.Outer.Y1 - place.Y1,
                       std::min(button.Outer.X2, place.X2) - place.X1,
                       std::min(button.Outer.Y2, place.Y2) - place.Y1};
            DrawButton(picture, local, Icon(icons, button.Icon), button.Icon);
        }
        const Rect& cut = IconRects[k];
        // Picture::At does not check its range, so a cut rectangle must be no wider or higher than
        // the matching screen place.
        for (int y = 0; y < cut.Height(); ++y)
            for (int x = 0; x < cut.Width(); ++x) screen.Set(cut.X1 + x, cut.Y1 + y, picture.At(x, y));
    }
    return screen;
}

Picture BuildPaletteBar(const std::map<std::string, Picture>& icons) {
    const Rect& last = PalBarButtons.back().Outer;
    // The last button sets the size of the bar, so it must reach furthest right and down; Set
    // drops what falls outside.
    Picture bar(last.X2 - PalBarX + 1, last.Y2 - PalBarY + 1, FaceColour);
    for (const PalBarButton& button : PalBarButtons) {
        Rect local{button.Outer.X1 - PalBarX, button.Outer.Y1 - PalBarY, button.Outer.X2 - PalBarX,
                   button.Outer.Y2 - PalBarY};
        DrawButton(bar, local, Icon(icons, button.Icon), button.Icon);
    }
    return bar;
}

// The sample font leans its glyphs: the top three rows move one pixel right. The arrow and
// plus-minus codes keep their shapes, which the interface relies on.
FontBytes SlantedFont(const FontBytes& font) {
    FontBytes slanted = font;
    for (int code = 33; code <= 122; ++code) {
        if (code == '#' || code == '^' || code == '&') continue;
        for (int r = 0; r < 3; ++r) {
            // Eight bytes a glyph, starting at code 32: 'A' (65) begins at byte 264.
            uint8_t& row = slanted[static_cast<size_t>(code - 32) * 8 + r];
            // The mask keeps six columns, so a pixel in bit 5 falls off: 0x21 shifts to 0x42 and
            // is stored as 0x02.
            row = static_cast<uint8_t>((row << 1) & 0x3F);
        }
    }
    return slanted;
}

// The sample palette: the interface palette at dusk, reds kept, greens and blues dimmed.
DacPalette DuskPalette(const DacPalette& palette) {
    DacPalette dusk = palette;
    for (auto& entry : dusk) {
        entry.R = static_cast<uint8_t>(entry.R * 7 / 8);
        entry.G = static_cast<uint8_t>(entry.G * 5 / 8);
        // A blue of 0 stays 0, but others are lifted by 4 after the scaling: 63 becomes 51, and 1
        // becomes 4.
        entry.B = static_cast<uint8_t>(std::min(63, entry.B * 3 / 4 + (entry.B > 0 ? 4 : 0)));
    }
    return dusk;
}

// The form BASIC's PRINT gives a number, a sign place before and a space after: 20 becomes " 20 "
// and -3 becomes "-3 ".
std::string NumberField(int value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

}  // namespace

// The width is stored in bits at 8 bits a pixel: a 16x16 tile starts with 128 and 16 and takes 260
// bytes in all. Transparent pixels become 0.
Bytes BlockImage(const Picture& picture) {
    Bytes out;
    Put16(out, picture.Width * 8);
    Put16(out, picture.Height);
    for (int pixel : picture.Pixels) out.push_back(static_cast<uint8_t>(pixel == Transparent ? 0 : pixel));
    return out;
}

Bytes BlockSave(const Bytes& data) {
    // The segment and offset are those of the screen memory a real save would name.
    Bytes out{253};
    Put16(out, 0xA000);
    Put16(out, 0);
    // The length has 16 bits, so the data must stay below 65536 bytes; the 64,000 of the screen
    // fit.
    Put16(out, static_cast<int>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes BlockSaveTile(const Picture& picture) {
    Bytes data = BlockImage(picture);
    // Padded before the save header is added, so the stored length counts the zeros: 260 + 96 =
    // 356 for a 16x16 tile.
    data.resize(data.size() + 96, 0);
    return BlockSave(data);
}

std::string MapText(const std::vector<std::vector<int>>& cells) {
    int width = static_cast<int>(cells.size());
    int height = width ? static_cast<int>(cells[0].size()) : 0;
    // The height starts in the second print zone, column 15.
    std::string first = NumberField(width);
    // A width of 20 gives 4 characters, padded to 14; the max keeps a longer field from being cut.
    first.resize(std::max<size_t>(first.size(), 14), ' ');
    std::string text = first + NumberField(height) + "\r\n";
    // Cells go out column by column, top to bottom. Every column must be at least as long as the
    // first, which gave the height.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) text += NumberField(cells[x][y]) + "\r\n";
    return text;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Existing carriage returns are dropped first, so text that already has CR LF line ends
        // does not get them doubled.
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

const Bytes* Workspace::Find(const std::string& path) const {
    // The pointer leads into Files and is no longer valid once an entry is added that makes the
    // vector move.
    for (auto& [name, bytes] : Files)
        if (name == path) return &bytes;
    return nullptr;
}

Workspace BuildWorkspace(const std::string& sourceDir) {
    Workspace ws;
    ws.Font = ParseFont(ReadSource(sourceDir, "font.txt"), "font.txt");
    ws.Palette = ParsePalette(ReadSource(sourceDir, "palette.txt"), "palette.txt");
    auto icons = ParsePictures(ReadSource(sourceDir, "icons.txt"), "icons.txt");
    ws.Wallpaper = ParseWallpaper(ReadSource(sourceDir, "wallpaper.txt"), "wallpaper.txt", WallpaperTop);
    ws.Screen = BuildScreen(icons);
    ws.PaletteBar = BuildPaletteBar(icons);
    ws.Tiles = ParsePictures(ReadSource(sourceDir, "tiles.txt"), "tiles.txt");
    ws.Icons = icons;

    ws.Files.emplace_back("moxil.qbf", Bytes(ws.Font.begin(), ws.Font.end()));
    ws.Files.emplace_back("moxil.pal", FromText(PaletteText(ws.Palette)));
    Bytes wallpaper = BlockImage(ws.Wallpaper);
    // The block is brought to exactly 256 bytes with its 4-byte header included, which leaves room
    // for 252 pixels.
    wallpaper.resize(256, 0);
    ws.Files.emplace_back("bgtile.til", BlockSave(wallpaper));
    ws.Files.emplace_back("palbar.til", BlockSave(BlockImage(ws.PaletteBar)));
    // moxil.gfx holds the bare 64,000 screen bytes, without a block-image header.
    Bytes screen;
    // No Transparent value can occur here: BuildScreen starts from 0 and DrawButton skips such
    // pixels.
    for (int p : ws.Screen.Pixels) screen.push_back(static_cast<uint8_t>(p));
    ws.Files.emplace_back("moxil.gfx", BlockSave(screen));

    // The map editor's settings: the tiles folder beside the interface files, 16-pixel tiles.
    ws.Files.emplace_back("terrano.inf", FromText("\"tiles\",16,\"*.til\"\r\n"));

    std::map<std::string, int> tileNumbers;  // the map editor numbers tiles in name order
    int number = 0;
    for (auto& [name, tile] : ws.Tiles) {
        if (tile.Width != 16 || tile.Height != 16) throw SourceError("tiles.txt: tile " + name + " is not 16x16");
        for (int p : tile.Pixels)
            if (p == Transparent || p == 255) throw SourceError("tiles.txt: tile " + name + " has a blank or 255 pixel");
        // Numbers start at 1 and follow the map's sorted keys, so a new tile shifts the number of
        // each tile whose name sorts after it.
        tileNumbers[name] = ++number;
        ws.Files.emplace_back("tiles/" + name + ".til", BlockSaveTile(tile));
    }

    MapSource map = ParseMap(ReadSource(sourceDir, "world.txt"), "world.txt");
    // Rows is indexed [y][x] and cells [x][y]. There must be at least one row, and none longer
    // than the first, which sets the number of columns.
    std::vector<std::vector<int>> cells(map.Rows[0].size(), std::vector<int>(map.Rows.size()));
    for (size_t y = 0; y < map.Rows.size(); ++y)
        for (size_t x = 0; x < map.Rows[y].size(); ++x) {
            // A character missing from the legend yields an empty name here, which then fails the
            // tile lookup below.
            const std::string& tile = map.Legend[map.Rows[y][x]];
            if (!tileNumbers.count(tile)) throw SourceError("world.txt: no tile named " + tile);
            cells[x][y] = tileNumbers[tile];
        }
    ws.Files.emplace_back("world.map", FromText(MapText(cells)));

    FontBytes slanted = SlantedFont(ws.Font);
    ws.Files.emplace_back("slant.qbf", Bytes(slanted.begin(), slanted.end()));
    ws.Files.emplace_back("dusk.pal", FromText(PaletteText(DuskPalette(ws.Palette))));
    ws.Files.emplace_back("quest.bas", FromText(WithCrLf(ReadSource(sourceDir, "quest.bas"))));
    return ws;
}

void WriteWorkspace(const Workspace& workspace, const std::string& outDir) {
    namespace fs = std::filesystem;
    for (auto& [name, bytes] : workspace.Files) {
        fs::path path = fs::path(outDir) / name;
        // Names such as "tiles/..." need their folder made before the file can be opened.
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace moxil::assets
