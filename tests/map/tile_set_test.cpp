// The tile set: the listing's order and what it leaves out, each tile form, the sizes that take
// no number, unreadable files, the blank tile at every size, and the screen left as it was.
#include "map/tile_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/block_files.h"
#include "map/map_state.h"
#include "map/map_view.h"
#include "map_fixture.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/dialogs.h"
#include "shell/shared.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::BlockTile;
using testing::Headless;
using testing::KudraText;
using testing::TempDir;

// The view laid out for `size` and the tile set loaded from the current directory.
bool LoadAt(int size) {
    ResetMapEditor();
    InstallErrorTrap();
    Shared.TileWidth = Shared.TileHeight = static_cast<int16_t>(size);
    Map.SizeMapToView = true;
    SetupMapView();
    return LoadTileSet("*.til");
}

// Runs `program` headless to its end. An error box that no key of the script answers would
// otherwise end the run early with the rest of `program` never checked.
void RunToEnd(const std::string& script, const std::function<void()>& program) {
    bool ended = false;
    const PlayResult r = Headless(script, [&] {
        program();
        ended = true;
    });
    ASSERT_TRUE(ended) << "the program was left waiting for a key";
}

// Pixel (x, y) of tile n's block image.
int TilePixel(int n, int x, int y) {
    const BlockImage& image = Map.TileSet[static_cast<size_t>(n)];
    return BlockByte(image, static_cast<size_t>(4 + y * BlockWidth(image) + x));
}

// An array-dump tile of w x h pixels, pixel (x, y) of colour `colour(x, y)`: the words of its
// block image as text.
std::string ArrayDump(int width, int height, const std::function<int(int, int)>& colour) {
    std::vector<int> words{width * 8, height};
    const int pixels = width * height;
    const auto at = [&](int i) { return colour(i % width, i / width); };
    for (int i = 0; i < pixels; i += 2)
        words.push_back(at(i) + (i + 1 < pixels ? at(i + 1) * 256 : 0));
    std::string text = std::to_string(width) + "," + std::to_string(height) + "\r\n" +
                       std::to_string(words.size() - 1) + "\r\n";
    for (const int w : words) text += std::to_string(static_cast<int16_t>(w)) + "\r\n";
    return text;
}

// The same, every pixel `colour`.
std::string ArrayDump(int width, int height, int colour) {
    return ArrayDump(width, height, [colour](int, int) { return colour; });
}

TEST(TileSet, TheListingIsInLowerCaseNameOrderAndHoldsOnlyFiles) {
    TempDir dir;
    for (const char* name : {"c.til", "B.til", "a.TIL", "_x.til", "notes.txt", "temp.tmp"}) TempDir::Write(name, "x");
    fs::create_directory("d.til");
    EXPECT_EQ(ListFilesLowerOrder(".", "*.til"), (std::vector<std::string>{"_x.til", "a.TIL", "B.til", "c.til"}));
}

TEST(TileSet, AnOversizeTileTakesNoNumber) {
    TempDir dir;
    TempDir::Write("a.til", KudraText(16, 16, 40));  // its first line starts with a digit
    TempDir::Write("b.til", BlockTile(20, 20, 41));
    TempDir::Write("c.til", BlockTile(16, 16, 42));
    RunToEnd("", [&] {
        ASSERT_TRUE(LoadAt(16));
        EXPECT_EQ(Map.TileCount, 2);
        EXPECT_EQ(TilePixel(1, 0, 0), 40);
        EXPECT_EQ(TilePixel(1, 15, 15), 40);
        EXPECT_EQ(BlockWidth(Map.TileSet[1]), 16);
        EXPECT_EQ(TilePixel(2, 3, 3), 42);
        EXPECT_EQ(Map.TileSet[2].size(), static_cast<size_t>(BlockImageWords(16, 16))) << "only the block image";
    });
}

TEST(TileSet, EachFormLoadsAsItsTile) {
    TempDir dir;
    TempDir::Write("1block.til", BlockTile(8, 8, 50));       // smaller: keeps its own size
    TempDir::Write("2dump.til", ArrayDump(16, 16, 51));      // an array dump is that tile
    TempDir::Write("3kudra.til", KudraText(4, 3, 52));       // smaller text tile: colour 16 round it
    TempDir::Write("4big.til", KudraText(20, 18, 53));       // larger text tile: the part that fits
    std::string set = std::string("\x45\x00\x10\x00\x10\x00", 6) + std::string(70 * 256 * 2, '\x01');
    TempDir::Write("5set.til", set);                         // a tile set takes no number
    TempDir::Write("6dump.til", ArrayDump(20, 20, 54));      // an array dump beyond the size: the part that fits
    TempDir::Write("7huge.til", KudraText(70, 64, 55));      // a text tile beyond 61: the part that fits
    RunToEnd("", [&] {
        ASSERT_TRUE(LoadAt(16));
        ASSERT_EQ(Map.TileCount, 6);
        EXPECT_EQ(BlockWidth(Map.TileSet[1]), 8);
        EXPECT_EQ(TilePixel(1, 7, 7), 50);
        EXPECT_EQ(BlockWidth(Map.TileSet[2]), 16);
        EXPECT_EQ(TilePixel(2, 15, 15), 51);
        EXPECT_EQ(TilePixel(3, 3, 2), 52);
        EXPECT_EQ(TilePixel(3, 4, 2), 16);
        EXPECT_EQ(TilePixel(3, 0, 3), 16);
        EXPECT_EQ(BlockWidth(Map.TileSet[4]), 16);
        EXPECT_EQ(TilePixel(4, 15, 15), 53);
        EXPECT_EQ(BlockWidth(Map.TileSet[5]), 16);
        EXPECT_EQ(BlockHeight(Map.TileSet[5]), 16);
        EXPECT_EQ(TilePixel(5, 15, 15), 54);
        EXPECT_EQ(BlockWidth(Map.TileSet[6]), 16);
        EXPECT_EQ(TilePixel(6, 15, 15), 55);
        // The larger tile drew nothing beside the view's first cell.
        EXPECT_EQ(Point(15 + 16, 15), 16);
        EXPECT_EQ(Point(15, 15 + 16), 16);
    });
}

TEST(TileSet, TilesOfTheLargestSizesLoadAndLargerOnesAreSkippedWithoutABox) {
    TempDir dir;
    TempDir::Write("a.til", BlockTile(84, 84, 60));
    TempDir::Write("b.til", BlockTile(85, 85, 61));   // beyond the tile editor's loading buffer
    TempDir::Write("c.til", BlockTile(90, 90, 62));
    TempDir::Write("d.til", BlockTile(100, 100, 63));  // larger than the tile size: no number
    TempDir::Write("e.til", ArrayDump(90, 90, 64));    // beyond the tile editor's 61 and its buffer
    TempDir::Write("f.til", ArrayDump(91, 90, 65));    // larger than the tile size: the part that fits
    RunToEnd("", [&] {
        ASSERT_TRUE(LoadAt(90));
        ASSERT_EQ(Map.TileCount, 5);
        EXPECT_EQ(TilePixel(1, 83, 83), 60);
        EXPECT_EQ(TilePixel(2, 84, 84), 61);
        EXPECT_EQ(BlockWidth(Map.TileSet[3]), 90);
        EXPECT_EQ(TilePixel(3, 89, 89), 62);
        EXPECT_EQ(TilePixel(4, 89, 89), 64);
        EXPECT_EQ(BlockWidth(Map.TileSet[5]), 90);
        EXPECT_EQ(TilePixel(5, 89, 89), 65);
    });
}

// A 20 x 20 array-dump tile at size 16 is tile 2 between two tiles of the size, holding its
// top-left 16 x 16 pixels; the tile after it keeps number 3.
TEST(TileSet, ALargerArrayDumpTileKeepsItsNumberAndTheTopLeftPart) {
    TempDir dir;
    const auto pattern = [](int x, int y) { return 100 + x + 2 * y; };
    TempDir::Write("a.til", KudraText(16, 16, 40));
    TempDir::Write("b.til", ArrayDump(20, 20, pattern));
    TempDir::Write("c.til", BlockTile(16, 16, 42));
    RunToEnd("", [&] {
        ASSERT_TRUE(LoadAt(16));
        ASSERT_EQ(Map.TileCount, 3);
        EXPECT_EQ(BlockWidth(Map.TileSet[2]), 16);
        EXPECT_EQ(BlockHeight(Map.TileSet[2]), 16);
        EXPECT_EQ(Map.TileSet[2].size(), static_cast<size_t>(BlockImageWords(16, 16)));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(TilePixel(2, x, y), pattern(x, y)) << x << ", " << y;
        EXPECT_EQ(TilePixel(3, 0, 0), 42);
    });
}

TEST(TileSet, AnUnreadableFileShowsTheBoxAndKeepsItsNumberBlank) {
    TempDir dir;
    TempDir::Write("a.til", std::string("\xFD\x00\xA0\x00\x00\x64\x01", 7) + "short");  // 253, then cut off
    TempDir::Write("b.til", "junk\x01\x02");
    TempDir::Write("c.til", BlockTile(16, 16, 42));
    RunToEnd("wait 0.5\nkey Space\nwait 0.5\nkey Space\n", [&] {
        ASSERT_TRUE(LoadAt(16));
        EXPECT_EQ(Map.TileCount, 3);
        EXPECT_EQ(Map.TileSet[1], Map.TileSet[0]);
        EXPECT_EQ(Map.TileSet[2], Map.TileSet[0]);
        EXPECT_EQ(TilePixel(3, 0, 0), 42);
        EXPECT_EQ(Shared.StatusFlag, 0) << "the editor goes on";
    });
}

// Files of 17 MB, more than the suite reads whole, between tiles: each takes no number and shows
// no box, whatever its first bytes, and the tiles around them load.
TEST(TileSet, FilesLargerThanTheSuiteReadsAreSkippedAndTheRestLoad) {
    TempDir dir;
    const std::string padding(17u << 20, ' ');
    TempDir::Write("a.til", BlockTile(16, 16, 40));
    TempDir::Write("b.til", ArrayDump(16, 16, 51) + padding);
    TempDir::Write("c.til", padding);
    TempDir::Write("d.til", BlockTile(16, 16, 42));
    RunToEnd("", [&] {
        ASSERT_TRUE(LoadAt(16));
        ASSERT_EQ(Map.TileCount, 2);
        EXPECT_EQ(TilePixel(1, 0, 0), 40);
        EXPECT_EQ(TilePixel(2, 0, 0), 42);
    });
}

TEST(TileSet, NoMatchingFileIsNoTilesFound) {
    TempDir dir;
    TempDir::Write("a.pcx", BlockTile(16, 16, 42));
    fs::create_directory("b.til");
    RunToEnd("wait 0.5\nkey Space\n", [&] {
        EXPECT_FALSE(LoadAt(16));
        EXPECT_EQ(Shared.StatusFlag, 1);
        EXPECT_EQ(Map.TileCount, 0);
    });
    EXPECT_FALSE(fs::exists("temp.tmp"));
}

TEST(TileSet, ATempTmpOfTheUsersIsLeftAlone) {
    TempDir dir;
    TempDir::Write("temp.tmp", "mine\r\n");
    TempDir::Write("a.til", BlockTile(16, 16, 42));
    RunToEnd("", [&] { EXPECT_TRUE(LoadAt(16)); });
    EXPECT_EQ(TempDir::Read("temp.tmp"), "mine\r\n");
}

TEST(TileSet, TheBlankTileIsColour16AtEverySizeAndTheScreenKeepsNoMeasuringBox) {
    TempDir dir;
    TempDir::Write("a.til", BlockTile(8, 8, 42));
    for (const int size : {1, 16, 61, 64, 90}) {
        SCOPED_TRACE(size);
        RunToEnd("", [&] {
            BoxFill(0, 0, 319, 199, 77);
            std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenBytes);
            ASSERT_TRUE(LoadAt(size));
            const BlockImage& blank = Map.TileSet[0];
            ASSERT_EQ(BlockWidth(blank), size);
            ASSERT_EQ(BlockHeight(blank), size);
            for (int i = 0; i < size * size; ++i) ASSERT_EQ(BlockByte(blank, static_cast<size_t>(4 + i)), 16);
            // Outside the frame the screen is what it was.
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x)
                    if (x < 11 || y < 11 || x > Map.ViewRight + 2 || y > Map.ViewBottom + 2) {
                        ASSERT_EQ(Point(x, y), before[static_cast<size_t>(y * ScreenWidth + x)]) << x << ", " << y;
                    }
        });
    }
}

}  // namespace
}  // namespace moxil
