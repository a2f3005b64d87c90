// The table of conversions, chosen by the kinds of IN and OUT (their extensions, or a directory),
// and the command line around it. Each conversion reads everything and builds every output in
// memory first; only then are files written, each beside its old self and then renamed.
#include "convert/conversions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "convert/file_sets.h"
#include "convert/font_formats.h"
#include "convert/map_formats.h"
#include "convert/palette_formats.h"
#include "convert/png_pictures.h"
#include "convert/refusal.h"
#include "convert/screen_pictures.h"
#include "convert/tile_pictures.h"
#include "convert/whole_files.h"
#include "formats/map_settings_file.h"
#include "formats/tile_files.h"
#include "platform/errors.h"
#include "platform/version.h"

namespace fs = std::filesystem;

namespace moxil::convert {
namespace {

// Applied by ParseArgs, which refuses a larger --size. With a side of 255 the sum is 255 x 255 +
// 100 = 65,125; with 256 it would be 65,636, more than a 16-bit length can count.
constexpr int MaxTileSide = 255;  // w x h + 100 data bytes must fit a block-save file
// Used only where a map's tiles are looked up (TileSource). Without --size, cutting a sheet is
// refused and DirectoryToPng measures the tiles instead.
constexpr int DefaultTileSide = 16;
// The colour of the surround block-save tiles are measured on.
constexpr uint8_t MeasureColour = 255;

// Filled once by ParseArgs and then passed to the chosen conversion as const. Zero can stand for
// "not given" in Size because ParseArgs accepts only 1..255.
struct Options {
    std::string In, Out, Palette, Tiles;
    int Size = 0;  // 0: not given
    bool Nearest = false, Force = false;
};

// "dir" for a directory, otherwise the lower-cased extension without its dot.
std::string KindOf(const std::string& path, bool output) {
    // What is on disk counts before the name does: an existing directory called tiles.png is
    // "dir", not "png". The error_code form makes a path that can't be examined count as no
    // directory instead of throwing.
    const fs::path p(path);
    std::error_code ec;
    if (fs::is_directory(p, ec)) return "dir";
    const bool endsInSeparator = !path.empty() && (path.back() == '/' || path.back() == fs::path::preferred_separator);
    // Only OUT may be a directory that doesn't exist yet, so "out/" and "tiles" both give "dir"
    // here. An IN without an extension that isn't a directory falls through to an empty kind,
    // which no row of the table matches.
    if (output && (endsInSeparator || !p.has_extension())) return "dir";
    std::string ext = p.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    // The table's kinds are lower case, so "TILE.TIL" has to become "til" to be found. The lambda
    // takes unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// "out/night.gpl" gives "night", which the GIMP palette and BDF writers receive as the name to put
// in their text.
std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }
std::string Side(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// The result refers either to the default palette or to the caller's `store`, so `store` must
// outlive every use of it. That is why callers declare a DacPalette of their own first, even when
// no --palette was given.
const DacPalette& PaletteFor(const Options& o, DacPalette& store) {
    if (o.Palette.empty()) return DefaultPalette();
    store = ReadAnyPalette(o.Palette);
    return store;
}

std::string Arrow(const Options& o) { return o.In + " -> " + o.Out + ": "; }

// Encodes completely before touching the disk: an empty result is refused while any old file at
// `path` is still whole. Sheets pass their tile count so that SheetTiles can later tell real tiles
// from unused cells; 0 means there is no count to record.
void WritePng(const std::string& path, const Picture& picture, const DacPalette& palette, int tileCount = 0) {
    const std::string bytes = EncodePng(picture, palette, tileCount);
    if (bytes.empty()) Refuse(path, "the PNG image could not be made");
    WriteWholeFile(path, bytes);
}

// --- tiles ---------------------------------------------------------------------------------

std::string TileToPng(const Options& o) {
    DacPalette store;
    const DacPalette& palette = PaletteFor(o, store);
    const TileFileContent content = ReadTileFile(o.In);
    if (content.IsSet) {
        // The first tile's width serves as the cell side for the whole set.
        const Picture sheet = ComposeSheet(content.Tiles, content.Tiles[0].Width);
        WritePng(o.Out, sheet, palette, static_cast<int>(content.Tiles.size()));
        return Arrow(o) + "tile set of 70 tiles of " + Side(content.Tiles[0].Width, content.Tiles[0].Height) + " as one sheet";
    }
    const Picture& tile = content.Tiles[0];
    WritePng(o.Out, tile, palette);
    return Arrow(o) + Side(tile.Width, tile.Height) + " tile";
}

// The input PNG, its colours mapped to the palette the options name.
PngPicture ReadPngIn(const Options& o) {
    // The palette has to be known before decoding, because the picture holds palette indices
    // rather than colours. Reading with a different --palette than the PNG was written with can
    // therefore give other indices or a refusal.
    DacPalette store;
    return DecodePng(ReadWholeFile(o.In), PaletteFor(o, store), o.In, o.Nearest);
}

// The cells of a sheet: as many as it records, else every whole cell.
std::vector<Picture> SheetTiles(const Options& o) {
    // This must stay ahead of the divisions below, which would otherwise divide by zero when
    // --size was not given.
    if (o.Size == 0) Refuse(o.In, "cutting a sheet into tiles needs the tile size: --size N");
    const PngPicture png = ReadPngIn(o);
    const Picture& sheet = png.Image;
    if (sheet.Width % o.Size != 0 || sheet.Height % o.Size != 0)
        Refuse(o.In, "a " + Side(sheet.Width, sheet.Height) + " sheet is not made of whole " + Side(o.Size, o.Size) + " tiles");
    // A 160 x 48 sheet with --size 16 has 10 x 3 = 30 cells. If the PNG records 25 tiles, only the
    // first 25 are cut and the filler cells are dropped; a record of 0 or of 40 can't be right for
    // this size, so all 30 are taken.
    const int cells = (sheet.Width / o.Size) * (sheet.Height / o.Size);
    const int count = png.TileCount > 0 && png.TileCount <= cells ? png.TileCount : cells;
    return CutSheet(sheet, o.Size, count);
}

// Why Pixova and Terrano could not load `tile` as a block-save tile: over 61 on a side, or a
// pixel of colour 255 where the editors measure the tile (its first row after the first pixel,
// its first column), which would cut it short. Empty when they can.
std::string WhyEditorsCannotLoad(const Picture& tile) {
    if (tile.Width > MaxTextTileSide || tile.Height > MaxTextTileSide)
        return "a " + Side(tile.Width, tile.Height) + " tile will not load in Pixova or Terrano, which take at most " +
               Side(MaxTextTileSide, MaxTextTileSide);
    // Starts at 1 because pixel (0, 0) belongs to the column loop below, which starts at 0. Both
    // loops stop at the first offending pixel, so the message names just one.
    for (int x = 1; x < tile.Width; ++x)
        if (tile.At(x, 0) == MeasureColour)
            return "colour 255 at pixel (" + std::to_string(x) + ", 0) would end the tile there when the editors measure it";
    for (int y = 0; y < tile.Height; ++y)
        if (tile.At(0, y) == MeasureColour)
            return "colour 255 at pixel (0, " + std::to_string(y) + ") would end the tile there when the editors measure it";
    return "";
}

std::string PngToTile(const Options& o) {
    // --size is what tells a sheet from a single tile here. SheetTiles runs before
    // WriteTileSetFile is entered, so a sheet that doesn't divide evenly is refused before
    // anything is written.
    if (o.Size > 0) {
        WriteTileSetFile(o.Out, SheetTiles(o));
        return Arrow(o) + "sheet as a tile set of 70 tiles of " + Side(o.Size, o.Size);
    }
    const Picture tile = ReadPngIn(o).Image;
    // The reason is kept whether or not it stops the conversion: without --force it becomes the
    // refusal, with --force it is added to the result line so that the user still learns of it.
    const std::string unloadable = WhyEditorsCannotLoad(tile);
    if (!unloadable.empty() && !o.Force) Refuse(o.In, unloadable + " (--force writes it anyway)");
    WriteTileFile(o.Out, tile);
    return Arrow(o) + Side(tile.Width, tile.Height) + " tile" + (unloadable.empty() ? "" : ", written as asked: " + unloadable);
}

std::string PngToDirectory(const Options& o) {
    // The sheet is cut before ReplaceDirectory is called, so a refused PNG leaves an existing
    // directory as it was.
    const std::vector<Picture> tiles = SheetTiles(o);
    // Numbers get at least three digits and more when the count needs them, so that sorting by
    // name keeps the sheet's order: 70 tiles run from 001 to 070, 1200 tiles from 0001 to 1200.
    const int digits = std::max(3, static_cast<int>(std::to_string(tiles.size()).size()));
    ReplaceDirectory(o.Out, [&](const std::string& directory) {
        for (size_t i = 0; i < tiles.size(); ++i) {
            std::string number = std::to_string(i + 1);
            // `digits` is at least as long as the largest number, so this subtraction can't wrap
            // below zero. Tile 7 of 70 gets two zeros and is saved as 007.til.
            number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
            // Files go into the directory handed to this callback, not straight to o.Out, because
            // ReplaceDirectory decides when the new contents take the old ones' place.
            WriteTileFile((fs::path(directory) / (number + ".til")).string(), tiles[i]);
        }
    });
    return Arrow(o) + std::to_string(tiles.size()) + " tiles of " + Side(o.Size, o.Size);
}

// The tiles of a directory in the map editor's order; refuses when there are none.
TileDirectory DirectoryTiles(const std::string& directory, int size) {
    // Both the sheet and the Tiled conversions come through here, so they can rely on at least one
    // tile. The refusal mentions --tiles and --size because a wrong directory or too small a size
    // is the likely cause.
    TileDirectory read = ReadTileDirectory(directory, size);
    if (read.Tiles.empty())
        Refuse(directory, "holds no tile of at most " + Side(size, size) +
                              " (name the tile directory with --tiles DIR and the size with --size N)");
    return read;
}

// What the result line says of the tiles the map editor would leave out too.
std::string LeftOut(const TileDirectory& read) {
    // Empty when nothing was left out, and otherwise starting with its own space, so callers can
    // append it without a test.
    if (read.LeftOut == 0) return "";
    return " (" + std::to_string(read.LeftOut) + (read.LeftOut > 1 ? " files" : " file") +
           " left out, as the map editor leaves them)";
}

std::string DirectoryToPng(const Options& o) {
    DacPalette store;
    const DacPalette& palette = PaletteFor(o, store);
    // The cell side has to be settled before reading, since DirectoryTiles takes it as the upper
    // limit for the tiles it accepts. A --size below the largest tile therefore leaves tiles out,
    // which LeftOut reports.
    const int size = o.Size > 0 ? o.Size : LargestTileSide(o.In);
    const TileDirectory read = DirectoryTiles(o.In, size);
    WritePng(o.Out, ComposeSheet(read.Tiles, size), palette, static_cast<int>(read.Tiles.size()));
    return Arrow(o) + std::to_string(read.Tiles.size()) + " tiles of " + Side(size, size) + " as one sheet" + LeftOut(read);
}

// --- screens -------------------------------------------------------------------------------

std::string ScreenToPng(const Options& o) {
    DacPalette store;
    const ScreenFileContent content = ReadScreenFile(o.In);
    WritePng(o.Out, content.Screen, PaletteFor(o, store));
    // A short file is converted rather than refused. The screen always has 320 x 200 = 64,000
    // pixels, so a file giving 60,000 bytes leaves the last 4,000 at colour 0, and the result line
    // says so.
    const std::string shortBy = content.Bytes < content.Screen.Pixels.size()
                                    ? " (the file gives " + std::to_string(content.Bytes) + " of its 64000 bytes; the rest is colour 0)"
                                    : "";
    return Arrow(o) + "320 x 200 screen" + shortBy;
}

std::string PngToScreen(const Options& o) {
    const Picture screen = ReadPngIn(o).Image;
    // The size must match exactly; nothing is scaled, cropped or padded.
    if (screen.Width != 320 || screen.Height != 200)
        Refuse(o.In, "is " + Side(screen.Width, screen.Height) + "; a screen file holds 320 x 200");
    WriteScreenFile(o.Out, screen);
    return Arrow(o) + "320 x 200 screen";
}

// --- palettes ------------------------------------------------------------------------------

std::string PaletteToGpl(const Options& o) {
    WriteWholeFile(o.Out, GplText(ReadAnyPalette(o.In), Stem(o.Out)));
    return Arrow(o) + "256 colours as a GIMP palette";
}

std::string GplToPalette(const Options& o) {
    // ParseGpl fills the report while its result is being made for WriteSuitePalette, so the
    // report is complete by the time the result line uses it.
    PaletteReport report;
    WriteSuitePalette(o.Out, ParseGpl(ReadWholeFile(o.In), o.In, &report));
    return Arrow(o) + ReportText(report) + ", as the suite's palette";
}

// Between the suite's .pal and JASC's .pal, whichever IN is not.
std::string PaletteToPalette(const Options& o) {
    // Both directions have the same pair of extensions, so the contents decide. The file is read
    // once, and the same bytes are tested and then parsed.
    const std::string bytes = ReadWholeFile(o.In);
    if (IsJascText(bytes)) {
        PaletteReport report;
        WriteSuitePalette(o.Out, ParseJasc(bytes, o.In, &report));
        return Arrow(o) + "JASC palette of " + ReportText(report) + ", as the suite's palette";
    }
    WriteWholeFile(o.Out, JascText(SuitePalette(bytes, o.In)));
    return Arrow(o) + "256 colours as a JASC palette";
}

// --- maps ----------------------------------------------------------------------------------

std::string MapSize(const MapFile& map) { return Side(map.Width, map.Height) + " map"; }

std::string MapToCsv(const Options& o) {
    const MapFile map = ReadSuiteMap(o.In);
    WriteWholeFile(o.Out, CsvText(map));
    return Arrow(o) + MapSize(map);
}

// Where a map's tiles come from: --tiles DIR, else the directory the terrano.inf beside the map
// names (with its tile size), else the map's own directory; Said names it for the result line.
struct TileSource {
    // An empty Directory means that no source has been settled yet; TilesForMap relies on this for
    // its last fallback.
    std::string Directory, Said;
    int Size = DefaultTileSide;
};

// terrano.inf read as the map editor reads it, no further than its stored line can reach; an
// empty file holds no settings, and one that cannot be read is refused.
std::optional<StoredSettings> ReadTerranoInf(const std::string& path) {
    // An empty file returns nothing, which sends TilesForMap on to the map's own directory. If the
    // size can't be found out, the file is not taken as empty and the read below is left to report
    // the trouble.
    std::error_code ec;
    if (fs::file_size(path, ec) == 0 && !ec) return std::nullopt;
    // A failed read shows in the running error count rather than as an exception, so the count has
    // to be taken before the read for CheckNoErrorSince to compare against.
    const unsigned long errors = ErrorCount();
    std::optional<StoredSettings> settings = ReadSettingsFile(path);
    CheckNoErrorSince(errors, path, "file");
    return settings;
}

TileSource TilesForMap(const Options& o) {
    // A bare "level.map" has an empty parent path, so `here` becomes "." to give the directory
    // reader something to open.
    const fs::path mapDirectory = fs::path(o.In).parent_path();
    const std::string here = mapDirectory.empty() ? "." : mapDirectory.string();
    TileSource source;
    if (!o.Tiles.empty()) {
        source = {o.Tiles, o.Tiles, DefaultTileSide};
    } else if (const fs::path inf = mapDirectory / "terrano.inf"; fs::is_regular_file(inf)) {
        const std::optional<StoredSettings> settings = ReadTerranoInf(inf.string());
        if (settings) {
            // A relative name in terrano.inf is taken from the map's directory, not from the
            // current one: for maps/world.map, "tiles" means maps/tiles. An absolute name replaces
            // the map's directory altogether, as path joining does.
            const fs::path named = mapDirectory / settings->Directory;
            std::error_code ec;
            // A named directory that is missing is refused instead of falling back to the map's
            // own directory, where other tiles could quietly be used in place of the intended
            // ones.
            if (!fs::is_directory(named, ec))
                Refuse(inf.string(), "names the tile directory " + settings->Directory +
                                         ", which is not there (name one with --tiles DIR)");
            source = {named.string(), named.string() + " (named in " + inf.string() + ")", settings->TileSize};
        }
    }
    // Reached with an empty Directory when there is no --tiles and terrano.inf is absent or empty.
    if (source.Directory.empty()) source = {here, here + " (the map's own directory)", DefaultTileSide};
    // Comes last so that --size wins over the default and over the size stored in terrano.inf.
    if (o.Size > 0) source.Size = o.Size;
    return source;
}

// Every cell must name a tile the tileset holds: 0 the blank tile, 1..count the tiles found.
void CheckCellsHaveTiles(const MapFile& map, int count, const std::string& path, const std::string& directory) {
    // With 40 tiles found, cell value 40 is the last tile and 41 is refused. Without this check
    // the written map could point past the end of its tileset image. Cells are tried row by row,
    // so the topmost bad row is the one reported.
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x)
            if (const int cell = CellAt(map, x, y); cell > count)
                Refuse(path, "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds tile " + std::to_string(cell) +
                                 ", past the " + std::to_string(count) + " tiles found in " + directory +
                                 " (name the tile directory with --tiles DIR)");
}

// The map with its tileset image beside OUT: the blank tile, then the tile directory's tiles.
// The image is named after its bytes and written first, so the old map keeps its own image
// until the new map takes its place.
template <std::string (*Text)(const MapFile&, const TiledTileset&, const std::string&)>
std::string MapToTiled(const Options& o) {
    // `Text` is the only difference between the TMX and JSON forms; everything about finding tiles
    // and building the image is shared. The map is checked against the tile count before any image
    // is made.
    const MapFile map = ReadSuiteMap(o.In);
    const TileSource source = TilesForMap(o);
    const int size = source.Size;
    const TileDirectory read = DirectoryTiles(source.Directory, size);
    CheckCellsHaveTiles(map, static_cast<int>(read.Tiles.size()), o.In, source.Directory);
    std::vector<Picture> tiles = read.Tiles;
    // Putting the blank tile first shifts the directory's tiles up by one, so cell value n is
    // found at position n of the sheet and 0 is the blank. This has to follow CheckCellsHaveTiles,
    // which counts only the tiles found.
    tiles.insert(tiles.begin(), Picture(size, size));
    const Picture sheet = ComposeSheet(tiles, size);
    DacPalette store;
    const std::string png = EncodePng(sheet, PaletteFor(o, store), static_cast<int>(tiles.size()));
    if (png.empty()) Refuse(o.Out, "the PNG image could not be made");
    TiledTileset tileset;
    // The image name depends on the PNG's bytes, and the map text mentions that name, so the order
    // is fixed: encode, name, then write the text.
    tileset.Image = TilesetImageName(o.Out, png);
    tileset.TileSize = size;
    // Counts the blank tile too: 40 tiles found give a tileset of 41, the same number recorded in
    // the PNG.
    tileset.Count = static_cast<int>(tiles.size());
    tileset.Columns = SheetColumns(tileset.Count);
    tileset.ImageWidth = sheet.Width;
    tileset.ImageHeight = sheet.Height;
    WriteMapWithImage(o.Out, Text(map, tileset, o.In), tileset.Image, png);
    return Arrow(o) + MapSize(map) + ", tileset " + tileset.Image + " of " + std::to_string(tileset.Count) + " tiles" +
           LeftOut(read) + " from " + source.Said;
}

template <MapFile (*Parse)(const std::string&, const std::string&)>
std::string ToMap(const Options& o) {
    // The parser gets the file name as well as the bytes so that a refusal can say which file it
    // is about. WriteSuiteMap is reached only if parsing succeeded.
    const MapFile map = Parse(ReadWholeFile(o.In), o.In);
    WriteSuiteMap(o.Out, map);
    return Arrow(o) + MapSize(map);
}

// A Tiled map, with what the map editor's map leaves out said after its size.
template <MapFile (*Parse)(const std::string&, const std::string&, std::vector<std::string>*)>
std::string TiledToMap(const Options& o) {
    // The parser adds one note for each thing it has to say about what was dropped. They are
    // joined with "; " after the size, so a map without notes gives the plain result line.
    std::vector<std::string> notes;
    const MapFile map = Parse(ReadWholeFile(o.In), o.In, &notes);
    WriteSuiteMap(o.Out, map);
    std::string said;
    for (const std::string& note : notes) said += "; " + note;
    return Arrow(o) + MapSize(map) + said;
}

// --- fonts ---------------------------------------------------------------------------------

std::string FontToPsf(const Options& o) {
    WriteWholeFile(o.Out, PsfBytes(ReadSuiteFont(o.In)));
    return Arrow(o) + "8 x 8 font as PSF2, 256 glyphs";
}

std::string FontToBdf(const Options& o) {
    WriteWholeFile(o.Out, BdfText(ReadSuiteFont(o.In), Stem(o.Out)));
    return Arrow(o) + "8 x 8 font as BDF";
}

template <FontBitmap (*Parse)(const std::string&, const std::string&)>
std::string ToFont(const Options& o) {
    // The whole font is read and parsed as the argument, before WriteSuiteFont begins, so a
    // refused font leaves OUT alone.
    WriteSuiteFont(o.Out, Parse(ReadWholeFile(o.In), o.In));
    return Arrow(o) + "8 x 8 font, codes 32..122";
}

// --- the table -----------------------------------------------------------------------------

struct Conversion {
    // From and To are compared with what KindOf returns, so they must be lower case without a dot,
    // or "dir". Run returns the line to show on success and throws Refusal on failure.
    const char* From;
    const char* To;
    std::string (*Run)(const Options&);
    const char* Help;
};

// RunConverter takes the first row whose pair matches, so a second row with the same pair would
// never run. The order is also the order of the help text, and a new row appears there without
// further work.
const Conversion Conversions[] = {
    {"til", "png", TileToPng, "a tile in any form as an 8-bit indexed PNG; a tile set as a sheet of its 70 tiles"},
    {"png", "til", PngToTile, "a PNG whose colours are all in the palette (or --nearest) as a tile; with --size N, a sheet of 70 tiles as a tile set"},
    {"dir", "png", DirectoryToPng, "the tiles of a directory as one sheet, in the map editor's order (--size N, else the largest tile)"},
    {"png", "dir", PngToDirectory, "a sheet cut into --size N tiles, saved as 001.til, 002.til, ... in the directory"},
    {"gfx", "png", ScreenToPng, "a whole-screen picture (as moxil.gfx) as a 320 x 200 indexed PNG"},
    {"png", "gfx", PngToScreen, "a 320 x 200 PNG as a whole-screen picture"},
    {"pal", "gpl", PaletteToGpl, "a palette (any .pal form) as a GIMP palette"},
    {"gpl", "pal", GplToPalette, "a GIMP palette as the suite's palette"},
    {"pal", "pal", PaletteToPalette, "the suite's palette as a JASC palette, or a JASC palette as the suite's"},
    {"map", "csv", MapToCsv, "a map as CSV, one line per row"},
    {"csv", "map", ToMap<ParseCsv>, "CSV rows of tile numbers as a map"},
    {"map", "tmx", MapToTiled<TmxText>, "a map as a Tiled map, with its tileset image beside it (--tiles DIR, --size N)"},
    {"tmx", "map", TiledToMap<ParseTmx>, "a Tiled map (CSV, XML or base64 layer data, uncompressed, zlib, gzip or zstd) as a map"},
    {"map", "json", MapToTiled<TiledJsonText>, "a map as a Tiled JSON map, with its tileset image beside it (--tiles DIR, --size N)"},
    {"json", "map", TiledToMap<ParseTiledJson>, "a Tiled JSON map (a list of tile numbers or base64, uncompressed, zlib, gzip or zstd) as a map"},
    {"qbf", "psf", FontToPsf, "a font as a PSF2 console font"},
    {"psf", "qbf", ToFont<ParsePsf>, "a PSF font (version 1 or 2, 8 x 8) as a font"},
    {"qbf", "bdf", FontToBdf, "a font as an X11 BDF font"},
    {"bdf", "qbf", ToFont<ParseBdf>, "a BDF font whose glyphs fit 8 x 8 as a font"},
};

std::string HelpText() {
    std::string text =
        "usage: moxil-convert IN OUT [--palette FILE] [--size N] [--tiles DIR] [--nearest] [--force]\n"
        "       moxil-convert --help | --version\n"
        "Converts between the suite's files and other tools' formats, chosen by the two names' extensions;\n"
        "a name without an extension, or ending in /, is a directory. OUT is written only when the whole\n"
        "conversion succeeds.\n\n";
    for (const Conversion& c : Conversions) {
        std::string pair = std::string(c.From) + " -> " + c.To;
        // Pads each pair to 14 characters so that the descriptions line up: "til -> png" has 10
        // and gets four spaces. resize would also cut a pair longer than 14; the longest now, such
        // as "map -> json", has 11.
        pair.resize(14, ' ');
        text += "  " + pair + c.Help + "\n";
    }
    text +=
        "\n  --palette FILE  the colours of PNG images (.pal in any form, .gpl); default: the interface palette\n"
        "  --size N        the tile size, 1..255: for sheets, tile sets and Tiled tilesets (default 16)\n"
        "  --tiles DIR     the tile directory behind a Tiled map (default: the one terrano.inf beside the map\n"
        "                  names, else the map's own directory)\n"
        "  --help          show this text and end\n"
        "  --version       show the version and end";
    return text;
}

// Status 2 marks a command line that couldn't be understood, as against 1 for a conversion that
// was refused and 0 for success.
Outcome Usage(const std::string& message) { return {2, "moxil-convert: " + message + " (see --help)"}; }

// Returns nothing when the options are complete and the run should go on, otherwise the outcome to
// end with. Arguments are taken from left to right, so --help ends the run even if a later
// argument is wrong, but not if an earlier one was.
std::optional<Outcome> ParseArgs(const std::vector<std::string>& args, Options& o) {
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") return Outcome{0, HelpText()};
        if (arg == "--version") return Outcome{0, VersionText("moxil-convert")};
        if (arg == "--nearest" || arg == "--force") {
            (arg == "--nearest" ? o.Nearest : o.Force) = true;
            continue;
        }
        if (arg == "--palette" || arg == "--size" || arg == "--tiles") {
            if (i + 1 >= args.size()) return Usage(arg + " needs a value");
            // Advancing `i` here keeps the loop from taking the value for a file name or an option
            // on its next pass.
            const std::string& value = args[++i];
            if (arg == "--palette") o.Palette = value;
            if (arg == "--tiles") o.Tiles = value;
            if (arg == "--size") {
                // The length and digit tests come first so that std::stoi sees one to three digits
                // and can't throw. "016" is accepted as 16, while "0", "300", "-5" and "1000" are
                // refused.
                if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoi(value) < 1 || std::stoi(value) > MaxTileSide)
                    return Usage("--size takes a tile size of 1..255, not \"" + value + "\"");
                o.Size = std::stoi(value);
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage("no option " + arg);
        } else {
            // A lone "-" also lands here, since only longer arguments starting with a dash count
            // as options.
            names.push_back(arg);
        }
    }
    if (names.size() != 2) return Usage("give IN and OUT");
    o.In = names[0];
    o.Out = names[1];
    return std::nullopt;
}

}  // namespace

Outcome RunConverter(const std::vector<std::string>& args) {
    Options o;
    if (const std::optional<Outcome> early = ParseArgs(args, o)) return *early;
    // The kinds are worked out after parsing, and only IN is held to what exists: a new name
    // without an extension can be a directory as OUT, never as IN.
    const std::string from = KindOf(o.In, false), to = KindOf(o.Out, true);
    for (const Conversion& c : Conversions) {
        if (from != c.From || to != c.To) continue;
        WatchSuiteErrors();
        try {
            // The conversion's own result line becomes the success text. A Refusal thrown at any
            // depth inside it is turned into status 1 below, so the conversions need no error
            // returns of their own.
            return {0, c.Run(o)};
        } catch (const Refusal& refusal) {
            return {1, std::string("moxil-convert: ") + refusal.what()};
        }
    }
    // Words a kind for the message, so that notes.txt to out.png reads "no conversion from .txt to
    // .png". This point is reached only when no row of the table matched.
    const auto name = [](const std::string& kind) {
        return kind == "dir" ? std::string("a directory") : kind.empty() ? std::string("a name without an extension") : "." + kind;
    };
    return Usage("no conversion from " + name(from) + " to " + name(to));
}

}  // namespace moxil::convert
