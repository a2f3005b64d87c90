// Tiles to PNG and back: each tile form, RGB images matched against the palette, sheets in the
// map editor's order, sheets cut into directories and tile sets.
#include <filesystem>

#include "convert/palette_formats.h"
#include "convert/png_pictures.h"
#include "convert/tile_pictures.h"
#include "convert_fixture.h"
#include "png_helpers.h"
#include "support/run_program.h"
#include "platform/files.h"

namespace moxil::testing {
namespace {

using convert::DecodePng;
using convert::DefaultPalette;
using convert::Picture;

// A 16-bit word with its low byte first: 0xA000 becomes 00 A0. Higher bits are cut off.
std::string Word(int value) {
    const auto v = static_cast<uint16_t>(value);
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// A block-save tile of w x h pixels, pixel (x, y) colour (x + 3y + seed) mod 256.
std::string BlockTile(int width, int height, int seed) {
    // The width is stored in bits, eight to a pixel, and the height in rows. With the 96 zeros
    // added below, the length word of a 2 x 2 tile is 4 + 4 + 96 = 104, and the whole file with
    // its 7 header bytes has 111.
    std::string data = Word(width * 8) + Word(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) data += static_cast<char>((x + 3 * y + seed) & 255);
    data += std::string(96, '\0');
    return std::string(1, '\xFD') + Word(0xA000) + Word(0) + Word(static_cast<int>(data.size())) + data;
}

// The pixels BlockTile writes for the same arguments, without header and trailing zeros. The two
// formulas must stay the same. For 3 x 2 and seed 200 they give 200 201 202, then 203 204 205.
std::vector<uint8_t> Seeded(int width, int height, int seed) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(static_cast<uint8_t>((x + 3 * y + seed) & 255));
    return pixels;
}

// Gives palette indices and not colours, matched against the default palette, so it suits images
// converted without another palette.
Picture ReadPicture(const std::string& name) {
    return DecodePng(TempDir::Read(name), DefaultPalette(), name).Image;
}

// A tile file given as raw bytes, with the size and pixels its PNG must show.
struct FormCase {
    const char* Name;
    std::string Bytes;
    int Width, Height;
    std::vector<uint8_t> Pixels;  // row by row
};

using TileConversionTest = ConvertTest;

TEST_F(TileConversionTest, EachTileFormBecomesAnIndexedPngOfItsPixels) {
    const FormCase cases[] = {
        {"block.til", BlockTile(3, 2, 200), 3, 2, Seeded(3, 2, 200)},
        // KUDRA: column by column, so the file's 1 2 3 / 4 5 6 are the columns of a 2 x 3 tile.
        {"kudra.til", "2 3\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", 2, 3, {1, 4, 2, 5, 3, 6}},
        // Array dump: the words of a 2 x 2 block image, pixels 7 9 / 255 3 (one word above 256).
        {"array.til", "2 2\r\n3\r\n16\r\n2\r\n" + std::to_string(7 | (9 << 8)) + "\r\n" + std::to_string(255 | (3 << 8)) + "\r\n",
         2, 2, {7, 9, 255, 3}},
    };
    // All cases write the same out.png, so each conversion must replace the image of the one
    // before.
    for (const FormCase& c : cases) {
        Write(c.Name, c.Bytes);
        Converts({c.Name, "out.png"});
        const Picture picture = ReadPicture("out.png");
        EXPECT_EQ(picture.Width, c.Width) << c.Name;
        EXPECT_EQ(picture.Height, c.Height) << c.Name;
        EXPECT_EQ(picture.Pixels, c.Pixels) << c.Name;
    }
}

TEST_F(TileConversionTest, TileSetBecomesASheetAndComesBackWithTheSize) {
    // A tile set is three words, here 69 for 70 tiles and then width and height, followed by one
    // word for each pixel, tile after tile.
    std::string set = Word(69) + Word(3) + Word(3);
    for (int tile = 0; tile < 70; ++tile)
        for (int pixel = 0; pixel < 9; ++pixel) set += Word((tile * 9 + pixel) % 256);
    Write("set.til", set);
    Converts({"set.til", "sheet.png"});
    const Picture sheet = ReadPicture("sheet.png");
    // Ten tiles stand side by side, so 70 tiles of 3 x 3 make 10 x 3 = 30 pixels across and 7 x 3
    // = 21 down.
    ASSERT_EQ(sheet.Width, 30);
    ASSERT_EQ(sheet.Height, 21);
    // Tile 24 is in column 4 of row 2. Its pixel (1, 2) is number 2 x 3 + 1 = 7, so the value is
    // 24 x 9 + 7 = 223.
    EXPECT_EQ(sheet.At(3 * 4 + 1, 3 * 2 + 2), (24 * 9 + 7) % 256) << "tile 24, pixel (1, 2)";
    Converts({"sheet.png", "back.til", "--size", "3"});
    EXPECT_EQ(Bytes("back.til"), set);
    // 30 can be divided by 2 but 21 cannot, and one side that does not fit is enough for a
    // refusal.
    EXPECT_EQ(Convert({"sheet.png", "bad.til", "--size", "2"}).Status, 1) << "30 x 21 is not made of 2 x 2 tiles";
    EXPECT_FALSE(std::filesystem::exists("bad.til"));
}

TEST_F(TileConversionTest, RgbPngIsTakenOnlyInThePalettesColours) {
    const DacPalette& palette = DefaultPalette();
    // The colour of a palette entry as an RGB file holds it, with each 6-bit part widened to 8
    // bits.
    const auto rgb = [&](int index) {
        const Rgb6 c = palette[static_cast<size_t>(index)];
        return std::vector<uint8_t>{Widen6(c.R), Widen6(c.G), Widen6(c.B)};
    };
    std::vector<uint8_t> pixels;
    for (const int index : {0, 16, 227, 4, 251, 15}) {
        const std::vector<uint8_t> c = rgb(index);
        pixels.insert(pixels.end(), c.begin(), c.end());
    }
    ASSERT_TRUE(WriteRgbPng("rgb.png", 3, 2, pixels));
    Converts({"rgb.png", "rgb.til"});
    Converts({"rgb.til", "check.png"});
    // Black is both 0 and 16: the lowest index stands for a colour.
    EXPECT_EQ(ReadPicture("check.png").Pixels, (std::vector<uint8_t>{0, 0, 227, 4, 251, 15}));

    // Changes the last of the six pixels: number 5 is 1 x 3 + 2, which is the (2, 1) the message
    // must name.
    pixels[3 * 5 + 0] = 1, pixels[3 * 5 + 1] = 2, pixels[3 * 5 + 2] = 3;
    ASSERT_TRUE(WriteRgbPng("off.png", 3, 2, pixels));
    const convert::Outcome outcome = Convert({"off.png", "off.til"});
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Text, "moxil-convert: off.png: pixel (2, 1) has colour #010203, which is not in the palette; --nearest takes the nearest colours");
    EXPECT_FALSE(std::filesystem::exists("off.til"));
}

TEST_F(TileConversionTest, PaletteOptionGivesThePngItsColours) {
    Converts({"tiles/01grass.til", "dusk.png", "--palette", "dusk.pal"});
    int width = 0, height = 0;
    // libpng gives the colours a viewer would show, while the suite's decoder below gives the
    // indices; looking the indices up in dusk.pal must lead to the same red and blue.
    const std::vector<uint8_t> shown = ReadRgbPng("dusk.png", width, height);
    const DacPalette dusk = convert::ReadAnyPalette("dusk.pal");
    const Picture indices = DecodePng(TempDir::Read("dusk.png"), dusk, "dusk.png").Image;
    ASSERT_EQ(shown.size(), indices.Pixels.size() * 3);
    for (size_t i = 0; i < indices.Pixels.size(); ++i) {
        const Rgb6 c = dusk[indices.Pixels[i]];
        ASSERT_EQ(shown[3 * i], Widen6(c.R)) << "pixel " << i;
        ASSERT_EQ(shown[3 * i + 2], Widen6(c.B)) << "pixel " << i;
    }
    // If the two palettes were equal, a converter that ignored the option would pass as well.
    EXPECT_NE(dusk, DefaultPalette());
}

// Numbers come from the lower-cased name order, which here is _a, B, c, d, k, w. Without lowering,
// B would come before the underscore.
TEST_F(TileConversionTest, DirectorySheetFollowsTheMapEditorsNumbering) {
    std::filesystem::create_directory("set");
    // Lower-cased, "_a" sorts before "b"; big.til is larger than the tile size and takes no number,
    // nor does the tile set s.til; k.til is a text tile, smaller than the cell, so the rest of its
    // cell is the canvas colour; w.til, a text tile wider than 61, and d.til, an array-dump tile
    // larger than the tile size, keep the part that fits.
    Write("set/B.til", BlockTile(2, 2, 20));
    // 70 tiles of one pixel, each a two-byte word, make the 140 bytes.
    Write("set/s.til", Word(69) + Word(1) + Word(1) + std::string(140, '\x05'));
    std::string wide = "70 1\r\n0\r\n";
    // The pixels count up from 40, so the two kept in a cell 2 wide must be 40 and 41.
    for (int x = 0; x < 70; ++x) wide += std::to_string(40 + x) + "\r\n";
    Write("set/w.til", wide);
    Write("set/_a.til", BlockTile(2, 2, 10));
    Write("set/big.til", BlockTile(3, 3, 90));
    Write("set/c.til", BlockTile(1, 2, 30));
    Write("set/k.til", "1 1\r\n0\r\n77\r\n");
    // 3 x 3 pixels 50..58 row by row: the header words 24 and 3, then two pixels a word.
    Write("set/d.til", "3,3\r\n6\r\n24\r\n3\r\n13106\r\n13620\r\n14134\r\n14648\r\n58\r\n");
    // Not a .til file, so it is not among the 2 the message counts as left out; those are big.til
    // and s.til.
    Write("set/notes.txt", "not a tile");
    EXPECT_EQ(Convert({"set", "sheet.png", "--size", "2"}).Text,
              "set -> sheet.png: 6 tiles of 2 x 2 as one sheet (2 files left out, as the map editor leaves them)");
    const Picture sheet = ReadPicture("sheet.png");
    ASSERT_EQ(sheet.Width, 12);
    ASSERT_EQ(sheet.Height, 2);
    // Two pixels for each tile in each row. The tile c.til is 1 wide and gives 30 and 33 with
    // canvas 16 beside them; d.til gives 50 51 and 53 54, the corner of its 3 x 3; k.til and w.til
    // have one row, so their second is all canvas.
    EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>{10, 11, 20, 21, 30, 16, 50, 51, 77, 16, 40, 41,  //
                                                  13, 14, 23, 24, 33, 16, 53, 54, 16, 16, 16, 16}));
    Converts({"sheet.png", "cut", "--size", "2"});
    EXPECT_EQ(Bytes("cut/001.til"), Bytes("set/_a.til"));
    EXPECT_EQ(Bytes("cut/002.til"), Bytes("set/B.til"));
    // Tile 4 is d.til cut down to 2 x 2 and written as a block tile: 4 pixels, and 107 bytes for
    // the 7 of the header, the 4 of the size words and the 96 zeros.
    EXPECT_EQ(Bytes("cut/004.til").size(), 2u * 2u + 107u);
    EXPECT_FALSE(std::filesystem::exists("cut/007.til")) << "the sheet records its six tiles";
}

TEST_F(TileConversionTest, WorkspaceTilesMakeOneSheetAndComeBackNumbered) {
    Converts({"tiles", "sheet.png"});
    Converts({"sheet.png", "again/", "--size", "16"});
    size_t number = 0;
    // The names must come in the order the sheet was numbered in, as the n-th name is compared
    // with file n. Equal bytes also need the workspace tiles to be 16 x 16.
    for (const std::string& name : ListFilesLowerOrder("tiles", "*.til")) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "again/%03zu.til", ++number);
        EXPECT_EQ(Bytes(expected), Bytes("tiles/" + name)) << name;
    }
    // An empty directory listing would pass the loop without comparing anything.
    EXPECT_GT(number, 5u);
    EXPECT_EQ(Convert({"sheet.png", "nosize/"}).Text,
              "moxil-convert: sheet.png: cutting a sheet into tiles needs the tile size: --size N");
}

TEST_F(TileConversionTest, SheetWithoutATileCountIsCutIntoEveryCell) {
    // libpng writes this image with no record of a tile count, so the grid alone decides: 4 x 2
    // pixels cut by 2 make two cells. They are all black and still become tiles.
    ASSERT_TRUE(WriteRgbPng("plain.png", 4, 2, std::vector<uint8_t>(4 * 2 * 3, 0)));
    Converts({"plain.png", "cells", "--size", "2"});
    EXPECT_TRUE(std::filesystem::exists("cells/002.til"));
    EXPECT_FALSE(std::filesystem::exists("cells/003.til"));
}

// An indexed PNG is taken by its colours: what ImageMagick and a hand-written file call red,
// lime and blue are the palette's red, green and blue, whatever index they have in the file.
TEST_F(TileConversionTest, IndexedPngsKeepTheirColours) {
    // The file's own indices are 0, 1 and 2, so a converter that copied indices instead of
    // matching colours would give those.
    const std::vector<uint8_t> wanted{32, 36, 40};  // 63 0 0, 0 63 0, 0 0 63
    ASSERT_TRUE(WriteIndexedPngFile("hand.png", 3, 1, {0, 1, 2},
                                    {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}));
    std::vector<std::string> names{"hand.png"};
    if (OnPath("convert")) {
        // Three one-pixel canvases joined side by side; the png8 prefix makes ImageMagick write an
        // indexed file with a colour table of its own choice.
        ASSERT_EQ(RunProgram("convert", {"xc:red", "xc:lime", "xc:blue", "+append", "png8:magick.png"}).Status, 0);
        names.push_back("magick.png");
    }
    for (const std::string& name : names) {
        Converts({name, "out.til"});
        const convert::TileFileContent read = convert::ReadTileFile("out.til");
        EXPECT_EQ(read.Tiles[0].Pixels, wanted) << name;
    }
}

TEST_F(TileConversionTest, AColourNotInThePaletteIsRefusedInOneLineUnlessNearest) {
    // The last two colours differ by one in blue. The refusal must name the first pixel that has
    // no match and count the other unmatched colour.
    ASSERT_TRUE(WriteIndexedPngFile("odd.png", 3, 1, {0, 1, 2},
                                    {255, 0, 0, 255, 0x12, 0x34, 0x56, 255, 0x12, 0x34, 0x57, 255}));
    const convert::Outcome refused = Convert({"odd.png", "odd.til"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Text, "moxil-convert: odd.png: pixel (1, 0) has colour #123456, which is not in the palette (and 1 "
                            "other colours); --nearest takes the nearest colours");
    EXPECT_FALSE(std::filesystem::exists("odd.til"));

    Converts({"odd.png", "odd.til", "--nearest"});
    const Picture tile = convert::ReadTileFile("odd.til").Tiles[0];
    // A colour that is in the palette keeps its exact entry even when nearest colours are allowed.
    EXPECT_EQ(tile.Pixels[0], 32);
    // In 6 bits a part, 0x56 and 0x57 are both 21, so the two have the same nearest entry.
    EXPECT_EQ(tile.Pixels[1], tile.Pixels[2]) << "#123456 and #123457 are one colour at the palette's precision";
}

TEST_F(TileConversionTest, ATileTheEditorsCannotLoadIsRefusedUnlessForced) {
    struct Case {
        const char* Name;
        int Width, Height;
        int X, Y;  // a pixel of colour 255, or -1
        const char* Why;
    };
    // The first two cases go over 61 in one direction each; the other two put colour 255 in the
    // first row and in the first column.
    const Case cases[] = {
        {"wide.png", 62, 1, -1, -1, "a 62 x 1 tile will not load in Pixova or Terrano, which take at most 61 x 61"},
        {"tall.png", 2, 70, -1, -1, "a 2 x 70 tile will not load in Pixova or Terrano, which take at most 61 x 61"},
        {"row.png", 4, 2, 2, 0, "colour 255 at pixel (2, 0) would end the tile there when the editors measure it"},
        {"column.png", 4, 3, 0, 2, "colour 255 at pixel (0, 2) would end the tile there when the editors measure it"},
    };
    // The interface palette as the file's own, so that index 255 stays 255.
    std::vector<uint8_t> plte;
    // Each entry is opaque, with alpha 255, and stands at its own index.
    for (const Rgb6& e : DefaultPalette()) plte.insert(plte.end(), {Widen6(e.R), Widen6(e.G), Widen6(e.B), 255});
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels(static_cast<size_t>(c.Width * c.Height), 0);
        // The pixel's place in the row-by-row list: (0, 2) in a width of 4 is number 8.
        if (c.X >= 0) pixels[static_cast<size_t>(c.Y * c.Width + c.X)] = 255;
        ASSERT_TRUE(WriteIndexedPngFile(c.Name, c.Width, c.Height, pixels, plte));
        const convert::Outcome refused = Convert({c.Name, "out.til"});
        EXPECT_EQ(refused.Status, 1) << c.Name;
        EXPECT_EQ(refused.Text, std::string("moxil-convert: ") + c.Name + ": " + c.Why + " (--force writes it anyway)");
        EXPECT_FALSE(std::filesystem::exists("out.til")) << c.Name;
        const convert::Outcome forced = Convert({c.Name, "out.til", "--force"});
        EXPECT_EQ(forced.Status, 0) << forced.Text;
        // Forcing the write does not silence the reason: the success line must still carry it.
        EXPECT_NE(forced.Text.find(std::string(", written as asked: ") + c.Why), std::string::npos) << forced.Text;
        // The width read back is the full one, so the forced tile was neither cut to 61 nor ended
        // at the pixel of colour 255.
        EXPECT_EQ(convert::ReadTileFile("out.til").Tiles[0].Width, c.Width) << c.Name;
        // The next case checks that its refusal leaves no out.til, which would fail on the tile
        // forced here.
        std::filesystem::remove("out.til");
    }
}

}  // namespace
}  // namespace moxil::testing
