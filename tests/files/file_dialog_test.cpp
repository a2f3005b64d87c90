// The file dialog on Pixova's screen: a drawn tile saved and loaded again byte for byte, each
// tile form, the size refusals, broken files, cancelled loads, failed saves, palettes, fonts and
// maps.
#include <gtest/gtest.h>

#include <filesystem>

#include "draw/file_commands_fixture.h"
#include "draw/sheet_view.h"
#include "files/file_dialog.h"
#include "formats/text_files.h"
#include "map/map_file_ops.h"
#include "platform/dac.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::BlockSaveTile;
using testing::DrawPattern;
using testing::EditorDir;
using testing::KudraTile;
using testing::OnEditor;
using testing::PreviewPixels;
using testing::ReadLine;
using testing::TypeName;
using testing::Word;

// The script answers the dialogs in the order FileOp opens them: the typed name goes to the ST|
// save and the click to the LT| load. A call added to the lambda needs its answer at the same
// place in the script.
TEST(FileDialog, ADrawnTileIsSavedAndLoadedAgainByteForByte) {
    EditorDir dir;
    std::vector<uint8_t> drawn;
    const PlayResult r = OnEditor(TypeName("pic.til") +
                                      "wait 0.5\n"
                                      // Load: pic.til is the third row, after bgtile.til and palbar.til; a click highlights it,
                                      // a second chooses it.
                                      "click 80 94\n",
                                  [&] {
                                      DrawPattern();
                                      drawn = PreviewPixels();
                                      FileOp("ST|");
                                      EXPECT_EQ(Tile.StatusText, (fs::current_path() / "pic.til").string());
                                      const std::string status = ReadLine(161, 24, 4, 244).Text;
                                      EXPECT_EQ(status.substr(status.size() - 8), "/pic.til") << status;
                                      // A new tile wipes the picture; the load brings it back.
                                      BoxFill(137, 14, 152, 29, 16);
                                      RepaintGrid();
                                      FileOp("LT|");
                                  });
    EXPECT_EQ(r.Status, 0) << r.Message;
    // The 363 bytes are a 7-byte header, two words of size, 256 pixels and 96 zeros. The length
    // word leaves out the header: 4 + 256 + 96 = 356, the same as 16 x 16 + 100.
    ASSERT_EQ(FileSize("pic.til"), 363);
    const std::string bytes = testing::TempDir::Read("pic.til");
    EXPECT_EQ(bytes.substr(0, 1), "\xFD");
    EXPECT_EQ(bytes.substr(5, 2), Word(356)) << "data length w x h + 100";
    // The width is stored in bits, 8 to a pixel, so 16 pixels give 128; the height is stored as
    // plain rows.
    EXPECT_EQ(bytes.substr(7, 4), Word(128) + Word(16));
    EXPECT_EQ(bytes.substr(11, 256), std::string(drawn.begin(), drawn.end()));
    EXPECT_EQ(bytes.substr(267), std::string(96, '\0'));
    EXPECT_EQ(PreviewPixels(), drawn);
    EXPECT_EQ(Shared.TileWidth, 16);
    EXPECT_EQ(Tile.UndoBuffer, Tile.TileBuffer);
    // Cells count from 1 and the picture's bytes from 0, so cell (3, 5) is index 4 * 16 + 2 = 66.
    // The point read is the cell's bottom-right pixel, just inside the grid lines.
    EXPECT_EQ(Point(Tile.CellWidth * 3 + 4, Tile.CellHeight * 5 + 12), drawn[4 * 16 + 2]) << "canvas cell (3, 5)";
    EXPECT_FALSE(fs::exists("temp.tmp"));
}

struct FormCase {
    const char* Name;
    std::string Bytes;
    int Width, Height;
    int Pixel11, PixelLast;  // preview pixels (1, 1) and (width, height)
    int SheetMode;
};

// The colour rule counts from 1, as KudraTile calls it, so the 4 x 6 tile ends on 40 + 4 + 60 =
// 104; BlockSaveTile counts from 0, hence the added ones. In the array dump 24 is 3 pixels of 8
// bits and 2 is the height. A pixel word holds its first pixel in the low byte, so 12841 = 50 *
// 256 + 41 gives 41, then 50. The six pixels are 41 50 42 over 43 43 44.
std::vector<FormCase> FormCases() {
    const auto colour = [](int x, int y) { return 40 + x + 10 * y; };
    // An array dump: the words of a 3 x 2 block image (two pixels a word), one above 256.
    const std::string array = "3 2\r\n4\r\n24,2,12841,11050,11307\r\n";
    // A set starts with its last image number, 69, then the width and height, and holds images 0
    // to 69 with one word a pixel. Image i is filled with 100 + i, so the 101 expected for set.til
    // shows that a load starts on image 1, not image 0.
    std::string set = Word(69) + Word(4) + Word(4);
    for (int i = 0; i <= 69; ++i)
        for (int p = 0; p < 16; ++p) set += Word(100 + i);
    return {
        {"block.til", BlockSaveTile(5, 3, [&](int x, int y) { return colour(x + 1, y + 1); }), 5, 3, 51, 75, 0},
        {"array.til", array, 3, 2, 41, 44, 0},
        {"kudra.til", KudraTile(4, 6, colour), 4, 6, 51, 104, 0},
        {"kudra61.til", KudraTile(61, 61, [](int x, int y) { return (x + y) % 200; }), 61, 61, 2, 122 % 200, 0},
        {"set.til", set, 4, 4, 101, 101, 1},
    };
}

TEST(FileDialog, EachTileFormLoads) {
    for (const FormCase& c : FormCases()) {
        EditorDir dir;
        testing::TempDir::Write(c.Name, c.Bytes);
        const PlayResult r = OnEditor(TypeName(c.Name), [&] { FileOp("LT|"); });
        EXPECT_EQ(r.Status, 0) << c.Name << ": " << r.Message;
        EXPECT_EQ(Shared.TileWidth, c.Width) << c.Name;
        EXPECT_EQ(Shared.TileHeight, c.Height) << c.Name;
        // The preview's first pixel is at (137, 14), so pixel (width, height) is at (136 + width,
        // 13 + height).
        EXPECT_EQ(Point(137, 14), c.Pixel11) << c.Name;
        EXPECT_EQ(Point(136 + c.Width, 13 + c.Height), c.PixelLast) << c.Name;
        EXPECT_EQ(Tile.SheetMode, c.SheetMode) << c.Name;
        EXPECT_EQ(PreviewPixels().size(), static_cast<size_t>(c.Width * c.Height));
        EXPECT_EQ(Tile.TileBuffer, Tile.UndoBuffer) << c.Name;
        EXPECT_EQ(ReadLine(130, 24, 286, 318).Text, "x-" + std::to_string(c.Width)) << c.Name;
        EXPECT_EQ(ReadLine(145, 24, 286, 318).Text, "y-" + std::to_string(c.Height)) << c.Name;
        // The canvas shows the preview: the bottom-right cell has the last pixel's colour.
        EXPECT_EQ(Point(Tile.CellWidth * c.Width + 4, Tile.CellHeight * c.Height + 12), c.PixelLast) << c.Name;
    }
}

TEST(FileDialog, TheSheetArrowsStepThroughTheSetAndStopAtBothEnds) {
    EditorDir dir;
    std::string set = Word(69) + Word(3) + Word(3);
    for (int i = 0; i <= 69; ++i)
        for (int p = 0; p < 9; ++p) set += Word(100 + i);
    testing::TempDir::Write("set.til", set);
    const PlayResult r = OnEditor(TypeName("set.til"), [&] {
        FileOp("LT|");
        // SheetCount is the last image number, not the number of images, which is 70.
        EXPECT_EQ(Tile.SheetCount, 69);
        EXPECT_EQ(ReadLine(26, 24, 221, 244).Text, "$:1");
        Shared.MouseX = 225;  // the left half counts up
        StepSheet();
        EXPECT_EQ(Tile.SheetIndex, 1) << "the first step shows image 1 again";
        // 80 steps are more than the set has images, so the index must stop at 69 and not wrap or
        // run on; image 69 is filled with 100 + 69 = 169. The 80 steps down, from the right half
        // of the box, must stop at 0 in the same way.
        for (int k = 0; k < 80; ++k) StepSheet();
        EXPECT_EQ(Tile.SheetIndex, 69);
        EXPECT_EQ(Point(137, 14), 169);
        EXPECT_EQ(ReadLine(26, 24, 221, 246).Text.substr(0, 3), "$:6") << "the last digit runs onto the box edge";
        Shared.MouseX = 240;
        for (int k = 0; k < 80; ++k) StepSheet();
        EXPECT_EQ(Tile.SheetIndex, 0);
        EXPECT_EQ(Point(139, 16), 100);
        // Resized past the images' side, the step shows the part they share and reads no more.
        Shared.TileWidth = 20;
        Shared.TileHeight = 20;
        DrawGrid();
        // Colour 7 marks what the step leaves alone: the 3 x 3 image reaches (139, 16), which
        // turns 101, while (140, 14), one column further, stays 7.
        BoxFill(137, 14, 156, 33, 7);
        Shared.MouseX = 225;
        StepSheet();
        EXPECT_EQ(Point(139, 16), 101);
        EXPECT_EQ(Point(140, 14), 7);
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
}

struct RefusalCase {
    const char* Name;
    std::string Bytes;
    const char* Code;  // the message shown
};

std::vector<RefusalCase> RefusalCases() {
    // The 70 images are complete, with two bytes a pixel, so the file is refused for its side of
    // 36 and not for missing data.
    std::string set36 = Word(69) + Word(36) + Word(36);
    set36 += std::string(70 * 36 * 36 * 2, '\x01');
    const auto plain = [](int, int) { return 33; };
    std::string arrayLie = "3 2\r\n4\r\n80,2,12841,11050,43\r\n";  // the image says 10 wide
    // Cut to 40 bytes, the file has 29 of its 64 pixels left after 7 header bytes and 4 bytes of
    // size.
    std::string truncated = BlockSaveTile(8, 8, plain);
    truncated.resize(40);
    std::string kudraShort = KudraTile(4, 4, plain);
    kudraShort.resize(kudraShort.size() / 2);
    std::string zero = BlockSaveTile(1, 1, plain);
    zero[7] = zero[8] = 0;  // a 0 x 1 image
    // Seventy 4 x 4 images need 70 * 16 * 2 = 2240 bytes of pixels, and just 100 follow the size.
    std::string setShort = Word(69) + Word(4) + Word(4) + std::string(100, '\x02');
    return {
        {"kudra62.til", KudraTile(62, 10, plain), "TooBig"},
        {"array62.til", "10 62\r\n2\r\n300,1,1\r\n", "TooBig"},
        {"set36.til", set36, "TooBig"},
        // Too wide for the measuring surround: measured from its own words.
        {"wide80.til", BlockSaveTile(80, 10, plain), "TooBig"},
        // Fits the surround but measures above 61.
        {"wide62.til", BlockSaveTile(62, 10, plain), "TooBig"},
        {"empty.til", "", "BadFile"},
        {"truncated.til", truncated, "BadFile"},
        {"zero.til", zero, "BadFile"},
        {"words.til", "3 2\r\nfour\r\nabc\r\n", "BadFile"},
        {"kshort.til", kudraShort, "BadFile"},
        {"arraylie.til", arrayLie, "BadFile"},
        {"set69.til", Word(69), "BadFile"},
        {"setshort.til", setShort, "BadFile"},
        {"setlast.til", Word(69) + Word(4) + Word(0), "BadFile"},
        {"huge.til", "30000 30000\r\n5\r\n", "TooBig"},
        {"negative.til", "-3 4\r\n2\r\n1 2 3\r\n", "BadFile"},
    };
}

// Each refused or broken file shows exactly one box (the script's one key closes it; a second box
// would wait for a key that never comes) and the tile, its size and its buffers stay as they were.
TEST(FileDialog, RefusedAndBrokenTilesShowOneBoxAndKeepTheTile) {
    for (const RefusalCase& c : RefusalCases()) {
        EditorDir dir;
        testing::TempDir::Write(c.Name, c.Bytes);
        std::vector<uint8_t> before;
        BlockImage buffer;
        bool done = false;
        const PlayResult r = OnEditor(TypeName(c.Name) + "wait 0.5\nkey x\n", [&] {
            // The pattern is drawn in the preview first and StoreTileBuffer then takes it into
            // TileBuffer. Both are copied before the load, so the checks below compare the tile
            // with its state just before FileOp.
            DrawPattern(5);
            StoreTileBuffer();
            Tile.UndoBuffer = Tile.TileBuffer;
            buffer = Tile.TileBuffer;
            before = PreviewPixels();
            FileOp("LT|");
            done = true;
        });
        EXPECT_EQ(r.Status, 0) << c.Name << ": " << r.Message;
        EXPECT_TRUE(done) << c.Name << ": a second box waits for a key";
        EXPECT_EQ(Shared.ErrorCode, c.Code) << c.Name;
        EXPECT_EQ(Shared.StatusFlag, 1) << c.Name;
        EXPECT_EQ(Shared.TileWidth, 16) << c.Name;
        EXPECT_EQ(Shared.TileHeight, 16) << c.Name;
        EXPECT_EQ(PreviewPixels(), before) << c.Name;
        EXPECT_EQ(Tile.TileBuffer, buffer) << c.Name;
        EXPECT_EQ(Tile.SheetMode, 0) << c.Name;
        EXPECT_EQ(Point(200, 120), 16) << c.Name << ": the measuring surround is gone";
    }
}

TEST(FileDialog, TheSizeMessageNamesTheFile) {
    EditorDir dir;
    testing::TempDir::Write("big.til", KudraTile(62, 10, [](int, int) { return 1; }));
    // The script ends while the box waits for its key.
    OnEditor(TypeName("big.til"), [&] { FileOp("LT|"); });
    EXPECT_EQ(ReadLine(73, 24, 64, 244).Text, "big.til Size out of Range");
}

// The width is measured along the first row and the height down the first column, up to a 255.
// With 255 at (0, 3), rows 0 to 2 count and the height is 3. The first pixel does not end the
// width, so corner.til keeps its 7 columns but drops to one row. A 255 off the first row and
// column, as in inside.til, changes nothing.
TEST(FileDialog, TheMeasuringSurroundReadsTheFirstRowAndColumn) {
    struct Case {
        const char* Name;
        int W, H;
        int X, Y;  // where a 255 pixel is put (0-based)
        int Width, Height;
    };
    constexpr Case cases[] = {
        {"plain.til", 7, 5, -1, -1, 7, 5},
        {"second.til", 7, 5, 1, 0, 1, 5},  // 255 in the first row's second pixel: one pixel wide
        {"column.til", 7, 5, 0, 3, 7, 3},
        {"corner.til", 7, 5, 0, 0, 7, 1},  // a 255 first pixel still leaves one row
        {"inside.til", 7, 5, 3, 3, 7, 5},
    };
    for (const Case& c : cases) {
        EditorDir dir;
        testing::TempDir::Write(c.Name, BlockSaveTile(c.W, c.H, [&](int x, int y) {
                                    return x == c.X && y == c.Y ? 255 : 60;
                                }));
        OnEditor(TypeName(c.Name), [&] { FileOp("LT|"); });
        EXPECT_EQ(Shared.TileWidth, c.Width) << c.Name;
        EXPECT_EQ(Shared.TileHeight, c.Height) << c.Name;
    }
}

TEST(FileDialog, ACancelledLoadKeepsTheTileAndItsStatusLine) {
    EditorDir dir;
    testing::TempDir::Write("other.til", BlockSaveTile(4, 4, [](int, int) { return 90; }));
    std::vector<uint8_t> before;
    const PlayResult r = OnEditor("wait 0.5\nkey Esc\n", [&] {
        DrawPattern(2);
        before = PreviewPixels();
        // Set to 1 by hand so that a cancelled load which cleared it would be seen.
        Tile.SheetMode = 1;
        FileOp("LT|");
        EXPECT_TRUE(MousePointerVisible());
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(Shared.EntryText, "Esc");
    EXPECT_EQ(PreviewPixels(), before);
    EXPECT_EQ(Shared.TileWidth, 16);
    EXPECT_EQ(Tile.SheetMode, 1);
    EXPECT_EQ(Tile.StatusText, Shared.StartDir);
}

TEST(FileDialog, AFailedSaveKeepsTheOldFileAndShowsTheBox) {
    enum class Obstacle { None, SiblingDirectory, ReadOnly };
    struct Case {
        const char* Typed;
        Obstacle In;
        bool Fails;
    };
    // A directory named as the save's sibling file makes the writing fail, even for root; so does
    // a file the user made read-only; ".." names no file at all. With nothing in the way the file
    // is replaced.
    constexpr Case cases[] = {{"keep.til", Obstacle::SiblingDirectory, true},
                              {"keep.til", Obstacle::ReadOnly, true},
                              {"..", Obstacle::None, true},
                              {"keep.til", Obstacle::None, false}};
    for (const Case& c : cases) {
        EditorDir dir;
        const std::string old = BlockSaveTile(2, 2, [](int, int) { return 9; });
        testing::TempDir::Write("keep.til", old);
        // The save writes the new contents to this name beside the file first, so a directory in
        // its place stops the save before keep.til is touched.
        if (c.In == Obstacle::SiblingDirectory) fs::create_directory(".keep.til.saving");
        if (c.In == Obstacle::ReadOnly)
            fs::permissions("keep.til", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The key that closes the box is scripted for the failing cases alone; in the last case
        // FileOp returns with no box to wait for.
        const PlayResult r = OnEditor(TypeName(c.Typed) + (c.Fails ? "wait 0.3\nexpect 61 68 27\nkey x\n" : ""), [&] {
            DrawPattern();
            FileOp("ST|");
        });
        EXPECT_EQ(r.Status, 0) << c.Typed << ": " << r.Message;
        if (c.Fails) {
            EXPECT_EQ(testing::TempDir::Read("keep.til"), old) << c.Typed;
            EXPECT_EQ(Shared.StatusFlag, 1) << c.Typed;
            EXPECT_EQ(Tile.StatusText, Shared.StartDir) << "the status line names no file that was not written";
        } else {
            EXPECT_EQ(FileSize("keep.til"), 363);
        }
    }
}

// The link must stay a link while its target gets the new 363 bytes. A save that wrote a sibling
// of hero.til and renamed it over the link would turn the link into a plain file and leave
// art/hero.til with its old 3 bytes.
TEST(FileDialog, ASaveToASymbolicLinkWritesTheFileItPointsTo) {
    EditorDir dir;
    fs::create_directory("art");
    testing::TempDir::Write("art/hero.til", "old");
    fs::create_symlink("art/hero.til", "hero.til");
    const PlayResult r = OnEditor(TypeName("hero.til"), [&] {
        DrawPattern();
        FileOp("ST|");
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_TRUE(fs::is_symlink("hero.til"));
    EXPECT_EQ(FileSize("art/hero.til"), 363);
    EXPECT_EQ(Shared.StatusFlag, 0);
}

TEST(FileDialog, APaletteSavedAndLoadedBackRestoresEveryEntry) {
    EditorDir dir;
    const PlayResult r = OnEditor(TypeName("mine.pal") + TypeName("mine.pal"), [&] {
        // The values stay within the DAC's range of 0 to 63, and the three channels follow
        // different rules so that swapped channels would show. For entry 255 they are 63, 1275 %
        // 64 = 59 and 63 - 63 = 0, the line expected at the start of the file.
        for (int i = 0; i < 256; ++i) SetDac(i, i % 64, (i * 5) % 64, 63 - i % 64);
        FileOp("SP|");
        // Blanks the palette so that the values checked at the end have to come from the file.
        for (int i = 0; i < 256; ++i) SetDac(i, 0, 0, 0);
        FileOp("LP|");
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    const std::string text = testing::TempDir::Read("mine.pal");
    EXPECT_EQ(text.substr(0, 9), "63,59,0\r\n") << "entry 255 first";
    for (int i = 0; i < 256; ++i) {
        const Rgb6 c = GetDac(i);
        EXPECT_EQ(c.R, i % 64) << i;
        EXPECT_EQ(c.G, (i * 5) % 64) << i;
        EXPECT_EQ(c.B, 63 - i % 64) << i;
    }
}

TEST(FileDialog, FontsAndMapsGoBothWaysWithTheirTitleLines) {
    EditorDir dir;
    std::string saved, loaded, mapSaved, mapLoaded;
    // Four names answer four calls, in the order SF, LF, SM, LM; each load reads the file that the
    // save before it wrote.
    const PlayResult r = OnEditor(TypeName("a.qbf") + TypeName("a.qbf") + TypeName("w.map") + TypeName("w.map"),
                                  [&] {
                                      for (size_t i = 0; i < FontBytes; ++i) Shared.EditFont[i] = static_cast<uint8_t>(i * 7);
                                      FileOp("SF|");
                                      saved = ReadLine(2, 24, 30, 280).Text;
                                      Shared.EditFont.fill(0);
                                      FileOp("LF|");
                                      loaded = ReadLine(2, 24, 30, 280).Text;
                                      RegisterMapFileOps();
                                      Map.MapWidth = 20;
                                      Map.MapHeight = 12;
                                      Map.MapCells.assign(240, 0);
                                      // The cells run from -100 to 139, so the file has to carry
                                      // negative values as well; the last cell, 239 - 100 = 139,
                                      // is looked at after the load.
                                      for (size_t i = 0; i < 240; ++i) Map.MapCells[i] = static_cast<int16_t>(i - 100);
                                      FileOp("SM|");
                                      mapSaved = ReadLine(2, 24, 30, 280).Text;
                                      // Leaves a single cell, so the 240 found after the load must
                                      // come from the file. ScrollX is moved off 0 to show that a
                                      // load sets it back.
                                      Map.MapCells.assign(1, 0);
                                      Map.ScrollX = 3;
                                      FileOp("LM|");
                                      mapLoaded = ReadLine(2, 24, 30, 280).Text;
                                  });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(FileSize("a.qbf"), 732);
    for (size_t i = 0; i < FontBytes; ++i) ASSERT_EQ(Shared.EditFont[i], static_cast<uint8_t>(i * 7)) << i;
    EXPECT_EQ(saved, "FontFile: a.qbf");
    EXPECT_EQ(loaded, "FontFile: a.qbf");
    EXPECT_EQ(mapSaved, "MapFile: w.map  Map Size: 20 x  12");
    EXPECT_EQ(mapLoaded, "MapFile: w.map  Map Size: 20x12");
    ASSERT_EQ(Map.MapCells.size(), 240u);
    EXPECT_EQ(Map.MapCells[239], 139);
    EXPECT_EQ(Map.ScrollX, 0);
}

TEST(FileDialog, AProgramResetForgetsTheLastEditorsHooksAndTileSet) {
    // Whatever ran before in the same process, a reset program starts as a new one: no editor's
    // hooks in the dialog, no tile set's image side behind the sheet arrows.
    EditorDir dir;
    std::string set = Word(69) + Word(2) + Word(2);
    for (int i = 0; i <= 69; ++i)
        for (int p = 0; p < 4; ++p) set += Word(100 + i);
    testing::TempDir::Write("set.til", set);
    int staleLoads = 0;
    const PlayResult r = OnEditor(TypeName("set.til"), [&] {
        FileOp("LT|");
        EXPECT_EQ(Tile.SheetSide, 2);
        // The counting hook plays the part of an earlier editor's. It is installed before
        // ResetProgramState and the second LT| comes after, so a hook that outlived the reset
        // would be counted when the load reached it.
        FileOpHooks counting;
        counting.LoadTile = [&] { ++staleLoads; };
        SetFileOpHooks(counting);
        ResetProgramState();
        EXPECT_EQ(Tile.SheetSide, 0);
        FileOp("LT|");
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(staleLoads, 0);
}

TEST(FileDialog, AMissingFileSaysSoAndAMenuCodeClosesTheMenu) {
    EditorDir dir;
    // The name none.pal answers LP| and key x closes the NoFile box; x.qbf is then left for the SF
    // dialog, which opens after the box is gone.
    const PlayResult r = OnEditor(TypeName("none.pal") + "wait 0.5\nkey x\n" + TypeName("x.qbf"), [&] {
        FileOp("LP|");
        EXPECT_EQ(Shared.ErrorCode, "NoFile");
        EXPECT_EQ(Shared.StatusFlag, 1);
        // Without "|" the dialog puts back the screen under the File menu first.
        BoxFill(0, 0, 40, 20, 77);
        // The backdrop is taken while the area is 77 and the area is then painted 78, so 77 at
        // (10, 5) after FileOp shows that the saved screen was put back.
        Backdrop(3, 0, 20, 10, BackdropOp::Get);
        BoxFill(0, 0, 40, 20, 78);
        FileOp("SF");
        EXPECT_EQ(Point(10, 5), 77);
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
}

}  // namespace
}  // namespace moxil
