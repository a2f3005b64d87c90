// Pixova's PNG tiles: a PNG loads whatever its name, in the palette's colours, through the box
// for colours the palette lacks (each answer doing what it says); sizes and broken files are
// refused as the other forms are; a tile saved to a ".png" name is an indexed PNG that
// ImageMagick reads back with the same indices and colours.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "convert/png_helpers.h"
#include "draw/tile_commands.h"
#include "file_commands_fixture.h"
#include "files/file_dialog.h"
#include "formats/colour_match.h"
#include "platform/dac.h"
#include "support/run_program.h"

namespace moxil {
namespace {

using testing::DrawPattern;
using testing::EditorDir;
using testing::OnEditor;
using testing::PreviewPixels;
using testing::ReadLine;
using testing::RunProgram;
using testing::TypeName;

constexpr int Red = 32;  // 63, 0, 0 in the interface palette

// What a load leaves: the tile, the palette and the status line.
struct Loaded {
    PlayResult Run;
    std::vector<uint8_t> Before, After;
    DacPalette PaletteBefore, PaletteAfter;
    int Width = 0, Height = 0;
    std::string Status;
};

// Load Tile (the "LT|" key form) over a drawn pattern, the name typed, then `answer` keys.
Loaded LoadTile(const std::string& name, const std::string& answer = "") {
    Loaded l;
    l.Run = OnEditor(TypeName(name) + answer, [&] {
        DrawPattern();
        l.Before = PreviewPixels();
        l.PaletteBefore = Dac();
        FileOp("LT|");
        l.After = PreviewPixels();
        l.PaletteAfter = Dac();
        l.Width = Shared.TileWidth;
        l.Height = Shared.TileHeight;
        l.Status = ReadLine(161, 24, 4, 244).Text;
    });
    return l;
}

std::vector<uint8_t> Rgba(std::initializer_list<uint32_t> colours) {
    std::vector<uint8_t> out;
    for (const uint32_t c : colours)
        for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(c >> shift));
    return out;
}

bool HaveImageMagick() { return testing::OnPath("convert") && testing::OnPath("identify"); }

TEST(PngTiles, ImageMagicksRedLoadsAsTheRedOfThePaletteWhateverTheName) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
    EditorDir dir;
    ASSERT_EQ(RunProgram("convert", {"-size", "5x3", "xc:red", "png8:red.png"}).Status, 0);
    std::filesystem::copy_file("red.png", "red.til");
    for (const char* name : {"red.png", "red.til"}) {
        const Loaded l = LoadTile(name);
        EXPECT_EQ(l.Run.Status, 0) << l.Run.Message;
        EXPECT_EQ(l.Width, 5) << name;
        EXPECT_EQ(l.Height, 3) << name;
        EXPECT_EQ(l.After, std::vector<uint8_t>(15, Red)) << name;
        EXPECT_EQ(l.PaletteAfter, l.PaletteBefore) << name;
        EXPECT_NE(l.Status.find(name), std::string::npos) << l.Status;
        EXPECT_EQ(Tile.SheetMode, 0);
    }
}

// The same through moxil-play, as a user would: Window, Tile Editor, File, Load Tile, the name
// typed; the preview and the canvas show the palette's red, and the box answers by key.
TEST(PngTiles, MoxilPlayShowsImageMagicksRedAndTheBoxAnswers) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
    testing::TempDir dir;
    std::filesystem::copy(MOXIL_WORKSPACE_DIR, dir.path(), std::filesystem::copy_options::recursive);
    ASSERT_EQ(RunProgram("convert", {"-size", "5x3", "xc:red", "png8:red.png"}).Status, 0);
    ASSERT_EQ(RunProgram("convert", {"-size", "2x2", "xc:#123456", "png8:odd.png"}).Status, 0);
    const std::string load = "click 10 5\nwait 0.3\nmove 20 28\nwait 0.3\nclick 20 28\nwait 0.5\nclick 100 55\ntype ";
    testing::TempDir::Write("red.play", "wait 1\nkey Space\nwait 1\nclick 10 5\nwait 0.3\nmove 8 18\nwait 0.3\n"
                                        "click 8 18\nwait 2\n" + load + "red.png\nkey Enter\nwait 2\n"
                                        "expect 137 14 32\nexpect 141 16 32\nexpect 142 16 20\nexpect 8 16 32\n"
                                        "shot red.png.shot.png\n" + load + "odd.png\nkey Enter\nwait 2\n"
                                        "expect 70 50 27\nexpect 72 52 21\nkey Esc\nwait 1\nexpect 137 14 32\nexpect 72 52 32\n" + load +
                                        "odd.png\nkey Enter\nwait 2\nkey p\nwait 1\nexpect 137 14 0\n"
                                        "expect 138 15 0\nexpect 139 15 20\n");
    const testing::ProgramRun play = RunProgram(MOXIL_PLAY_PATH, {"red.play"});
    EXPECT_EQ(play.Status, 0) << play.Err;
    EXPECT_TRUE(std::filesystem::exists("red.png.shot.png"));
}

TEST(PngTiles, AHandWrittenIndexedPngKeepsItsColoursAndTransparencyIsColourZero) {
    EditorDir dir;
    // Its own index 0 is the palette's red, 1 a grey rounded to the palette's precision (0x31
    // is 12.1 in 6 bits: entry 19, 12 12 12), 2 transparent.
    ASSERT_TRUE(testing::WriteIndexedPngFile("mine.png", 3, 2, {0, 1, 2, 2, 1, 0},
                                             Rgba({0xFF0000FF, 0x313131FF, 0x12345600})));
    const Loaded l = LoadTile("mine.png");
    EXPECT_EQ(l.Run.Status, 0) << l.Run.Message;
    EXPECT_EQ(l.After, (std::vector<uint8_t>{Red, 19, 0, 0, 19, Red}));

    // RGBA: a fully transparent pixel of any colour is colour 0 too.
    std::vector<uint8_t> rgba = Rgba({0xFF0000FF, 0x77777700});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, "rgba.png", 0, rgba.data(), 0, nullptr));
    EXPECT_EQ(LoadTile("rgba.png").After, (std::vector<uint8_t>{Red, 0}));
}

// Two colours the interface palette does not hold: a dark blue-grey and a pale green.
constexpr uint32_t Odd1 = 0x123456FF, Odd2 = 0xA0F0B0FF;

TEST(PngTiles, MissingColoursAskAndEachAnswerDoesWhatItSays) {
    EditorDir dir;
    // Index 0 is the palette's red and stays; 1 and 2 are missing.
    ASSERT_TRUE(testing::WriteIndexedPngFile("odd.png", 2, 2, {0, 1, 2, 1}, Rgba({0xFF0000FF, Odd1, Odd2})));

    // Unanswered, the box says how many are missing and what each key does.
    const Loaded asked = LoadTile("odd.png");
    EXPECT_EQ(ReadLine(56, 24, 74, 246).Text, "2 Colours Not in Palette");
    EXPECT_EQ(ReadLine(70, 24, 74, 246).Text, "P");
    EXPECT_EQ(ReadLine(70, 24, 120, 248).Text, "Picture's Palette");
    EXPECT_EQ(ReadLine(80, 24, 120, 248).Text, "Nearest Colours");
    EXPECT_EQ(ReadLine(90, 24, 74, 120).Text, "Esc");

    // Esc: nothing changes, and the box is gone; other keys do nothing meanwhile.
    const Loaded esc = LoadTile("odd.png", "key x\nkey Esc\n");
    EXPECT_EQ(esc.Run.Status, 0) << esc.Run.Message;
    EXPECT_EQ(esc.After, esc.Before);
    EXPECT_EQ(esc.Width, 16);
    EXPECT_EQ(esc.PaletteAfter, esc.PaletteBefore);
    EXPECT_NE(Point(80, 56), 251) << "the box is taken away";

    // N: each colour to the nearest entry; the palette stays.
    const Loaded n = LoadTile("odd.png", "key n\n");
    EXPECT_EQ(n.Run.Status, 0) << n.Run.Message;
    EXPECT_EQ(n.PaletteAfter, n.PaletteBefore);
    ASSERT_EQ(n.After.size(), 4u);
    EXPECT_EQ(n.After[0], Red);
    EXPECT_EQ(n.After[1], n.After[3]);
    for (const size_t p : {size_t{1}, size_t{2}}) {
        const Rgba8 wanted = p == 1 ? Rgba8{0x12, 0x34, 0x56} : Rgba8{0xA0, 0xF0, 0xB0};
        const Rgb6 got = n.PaletteAfter[n.After[p]];
        const auto distance = [&](const Rgb6& e) {
            const int dr = Widen6(e.R) - wanted.R, dg = Widen6(e.G) - wanted.G, db = Widen6(e.B) - wanted.B;
            return dr * dr + dg * dg + db * db;
        };
        for (const Rgb6& e : n.PaletteAfter) EXPECT_LE(distance(got), distance(e)) << "pixel " << p;
    }

    // P: the picture's colours become entries 0..2 of the display and PalArray, the indices kept.
    const Loaded p = LoadTile("odd.png", "key p\n");
    EXPECT_EQ(p.Run.Status, 0) << p.Run.Message;
    EXPECT_EQ(p.After, (std::vector<uint8_t>{0, 1, 2, 1}));
    const Rgb6 own[] = {{63, 0, 0}, {Narrow8(0x12), Narrow8(0x34), Narrow8(0x56)}, {Narrow8(0xA0), Narrow8(0xF0), Narrow8(0xB0)}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.PaletteAfter[i], own[i]) << "entry " << i;
        EXPECT_EQ(Shared.PalArray[i][0], own[i].R) << "PalArray " << i;
        EXPECT_EQ(Shared.PalArray[i][2], own[i].B) << "PalArray " << i;
    }
    for (size_t i = 3; i < 256; ++i) ASSERT_EQ(p.PaletteAfter[i], p.PaletteBefore[i]) << "entry " << i;
}

TEST(PngTiles, AnRgbPictureOffersNoPictureOfItsOwnPalette) {
    EditorDir dir;
    ASSERT_TRUE(testing::WriteRgbPng("rgb.png", 2, 1, {0x12, 0x34, 0x56, 0xFF, 0, 0}));
    LoadTile("rgb.png");
    EXPECT_EQ(ReadLine(56, 24, 74, 246).Text, "1 Colour Not in Palette");
    EXPECT_EQ(ReadLine(70, 24, 120, 248).Text, "Nearest Colours");
    // P is no answer here: the box stays until Esc.
    const Loaded l = LoadTile("rgb.png", "key p\nwait 0.5\n");
    EXPECT_EQ(ReadLine(56, 24, 74, 246).Text, "1 Colour Not in Palette");
    EXPECT_EQ(l.PaletteAfter, DacPalette{}) << "the load has not come back";
    const Loaded n = LoadTile("rgb.png", "key p\nkey n\n");
    EXPECT_EQ(n.Run.Status, 0) << n.Run.Message;
    EXPECT_EQ(n.After.size(), 2u);
    EXPECT_EQ(n.After[1], Red);
}

TEST(PngTiles, SizesAndBrokenFilesAreRefusedAsTheOtherFormsAre) {
    EditorDir dir;
    const auto picture = [](const std::string& name, int w, int h) {
        ASSERT_TRUE(testing::WriteIndexedPngFile(name, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h), 0),
                                                 Rgba({0xFF0000FF})));
    };
    picture("big61.png", 61, 61);
    const Loaded fits = LoadTile("big61.png");
    EXPECT_EQ(fits.Width, 61);
    EXPECT_EQ(fits.After, std::vector<uint8_t>(61 * 61, Red));

    struct Case {
        const char* Name;
        const char* Box;
    };
    picture("wide62.png", 62, 10);
    picture("tall.png", 1, 62);
    const std::string whole = testing::TempDir::Read("big61.png");
    testing::TempDir::Write("cut.png", whole.substr(0, whole.size() / 2));
    // An index past a palette of two colours.
    ASSERT_TRUE(testing::WriteIndexedPngFile("past.png", 2, 1, {0, 1}, Rgba({0xFF0000FF, 0x00FF00FF})));
    std::string past = testing::TempDir::Read("past.png");
    const size_t plte = past.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    past[plte - 1] = 3;  // one entry instead of two (the chunk's CRC is then wrong too)
    testing::TempDir::Write("past.png", past);
    const Case cases[] = {
        {"wide62.png", "wide62.png Size out of Range"},
        {"tall.png", "tall.png Size out of Range"},
        {"cut.png", "!Bad File Type"},
        {"past.png", "!Bad File Type"},
    };
    for (const Case& c : cases) {
        LoadTile(c.Name);
        EXPECT_EQ(ReadLine(73, 24, 64, 244).Text, c.Box) << c.Name;
        const Loaded l = LoadTile(c.Name, "key x\n");
        EXPECT_EQ(l.Run.Status, 0) << l.Run.Message;
        EXPECT_EQ(l.After, l.Before) << c.Name;
        EXPECT_EQ(l.Width, 16) << c.Name;
    }
}

TEST(PngTiles, TheMaskStarDotPngListsPictures) {
    EditorDir dir;
    ASSERT_TRUE(testing::WriteIndexedPngFile("pic.png", 1, 1, {0}, Rgba({0xFF0000FF})));
    testing::TempDir::Write("a.til", testing::BlockSaveTile(1, 1, [](int, int) { return 5; }));
    OnEditor("wait 0.5\nclick 100 55\ntype *.png\nkey Enter\nwait 0.5\n", [] { FileOp("LT|"); });
    EXPECT_EQ(ReadLine(72, 24, 61, 142).Text, "pic.png");
    EXPECT_EQ(ReadLine(82, 24, 61, 142).Text, "");
    EXPECT_EQ(Shared.TileMask, "*.png");
}

TEST(PngTiles, TheOtherImageButtonLoadsAPngAsThePageOnScreen) {
    EditorDir dir;
    ASSERT_TRUE(testing::WriteIndexedPngFile("page.png", 3, 1, {0, 0, 0}, Rgba({0xFF0000FF})));
    std::vector<uint8_t> first, shown;
    const PlayResult r = OnEditor(TypeName("page.png"), [&] {
        DrawPattern();
        first = PreviewPixels();
        SwapImage("Yes");
        shown = PreviewPixels();
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(shown, std::vector<uint8_t>(3, Red));
    EXPECT_EQ(Tile.OtherWidth, 16);
    EXPECT_EQ(Tile.ImagePage, 2);
}

// Per pixel "x,y: (...) #RRGGBB" from ImageMagick's text output.
std::vector<std::string> PixelColours(const std::string& name) {
    const testing::ProgramRun run = RunProgram("convert", {name, "-depth", "8", "txt:-"});
    std::vector<std::string> colours;
    const std::regex row(R"(^\d+,\d+: \([^)]*\)\s+(#[0-9A-F]{6}))");
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) colours.push_back(m[1]);
    }
    return colours;
}

TEST(PngTiles, ATileSavedAsPngIsAnIndexedPngWithTheSameIndicesAndColours) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
    EditorDir dir;
    std::vector<uint8_t> tile;
    DacPalette palette{};
    const PlayResult r = OnEditor(TypeName("saved.png") + "wait 0.5\n" + TypeName("plain.til"), [&] {
        // 256 different colours on the display, so that a colour names its index.
        for (int i = 1; i < 256; ++i) SetDac(i, i % 64, i / 64 * 20, 63 - i % 64);
        Shared.TileWidth = 20;
        Shared.TileHeight = 7;
        DrawGrid();
        DrawPattern(3);
        PSet(Tile.PreviewX + 1, 14, 16);
        tile = PreviewPixels();
        palette = Dac();
        FileOp("ST|");
        FileOp("ST|");
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(std::filesystem::file_size("plain.til"), 20u * 7 + 107) << "other names save as before";

    const testing::ProgramRun identify = RunProgram("identify", {"-verbose", "saved.png"});
    ASSERT_EQ(identify.Status, 0) << identify.Err;
    EXPECT_NE(identify.Out.find("Geometry: 20x7+0+0"), std::string::npos);
    EXPECT_NE(identify.Out.find("Type: Palette"), std::string::npos);
    EXPECT_NE(identify.Out.find("png:IHDR.color_type: 3 (Indexed)"), std::string::npos);
    EXPECT_NE(identify.Out.find("png:IHDR.bit_depth: 8"), std::string::npos);
    // The colormap holds the display palette, entry for entry.
    const std::regex entry(R"(^\s*(\d+): \([^)]*\) (#[0-9A-F]{6}))");
    std::map<std::string, int> indexOf;
    int atOwnIndex = 0;
    std::istringstream lines(identify.Out.substr(identify.Out.find("Colormap:")));
    for (std::string line; std::getline(lines, line) && line.find("Rendering") == std::string::npos;) {
        std::smatch m;
        if (!std::regex_search(line, m, entry)) continue;
        const int i = std::stoi(m[1]);
        char hex[8];
        const Rgb6 c = palette[static_cast<size_t>(i)];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", Widen6(c.R), Widen6(c.G), Widen6(c.B));
        atOwnIndex += m[2] == hex;
        indexOf[m[2]] = i;
    }
    EXPECT_EQ(atOwnIndex, 256);
    const std::vector<std::string> colours = PixelColours("saved.png");
    ASSERT_EQ(colours.size(), tile.size());
    for (size_t p = 0; p < tile.size(); ++p) ASSERT_EQ(indexOf[colours[p]], tile[p]) << "pixel " << p;

    // Read back by Pixova, index for index, without a question: black stays 16, not 0.
    std::vector<uint8_t> back;
    OnEditor(TypeName("saved.png"), [&] {
        for (int i = 1; i < 256; ++i) SetDac(i, palette[static_cast<size_t>(i)].R, palette[static_cast<size_t>(i)].G,
                                            palette[static_cast<size_t>(i)].B);
        FileOp("LT|");
        back = PreviewPixels();
    });
    EXPECT_EQ(back, tile);
}

}  // namespace
}  // namespace moxil
