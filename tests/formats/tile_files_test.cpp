// The tile forms: recognition in its fixed order and the readers of the text and set forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "file_fixture.h"
#include "formats/tile_files.h"

namespace moxil {
namespace {

using testing::BlockSaveBytes;
using testing::ErrorsSeen;
using testing::ImageBytes;
using testing::TempDir;
using testing::Word;

using TileFilesTest = testing::FileFormatTest;

// The words of a block image as an array-dump text tile writes them: width and height, n, then
// the n + 1 words as signed numbers, a few to a line.
std::string ArrayDump(int width, int height, const std::string& image) {
    std::string text = " " + std::to_string(width) + " " + std::to_string(height) + "\r\n";
    const size_t words = (image.size() + 1) / 2;
    text += " " + std::to_string(words - 1) + "\r\n";
    for (size_t i = 0; i < words; ++i) {
        const auto lo = static_cast<uint8_t>(image[2 * i]);
        const auto hi = 2 * i + 1 < image.size() ? static_cast<uint8_t>(image[2 * i + 1]) : 0;
        text += std::to_string(static_cast<int16_t>(lo | hi << 8)) + (i % 8 == 7 ? "\r\n" : ",");
    }
    return text + "\r\n";
}

// A KUDRA tile: width and height, a count, then colour (x, y) = 10x + y column by column.
std::string Kudra(int width, int height) {
    std::string text = std::to_string(width) + " " + std::to_string(height) + "\r\n" +
                       std::to_string(width * height) + "\r\n";
    for (int x = 1; x <= width; ++x)
        for (int y = 1; y <= height; ++y) text += std::to_string(10 * x + y) + "\r\n";
    return text;
}

// A tile set of 70 images of size x size where pixel (x, y) of image i is 100i + 10y + x.
std::string TileSetBytes(int size, int last = 69) {
    std::string bytes = Word(last) + Word(size) + Word(size);
    for (int i = 0; i <= last; ++i)
        for (int y = 1; y <= size; ++y)
            for (int x = 1; x <= size; ++x) bytes += Word(100 * i + 10 * y + x);
    return bytes;
}

// Colours 0 and 1 alternating, so the pixel pairs give only the words 1 and 256.
std::string Checkerboard(int width, int height) {
    std::string bytes = Word(width * 8) + Word(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bytes += static_cast<char>((x + y) % 2);
    return bytes;
}

TEST_F(TileFilesTest, FormsAreRecognisedInTheirOrder) {
    struct Case { const char* Name; std::string Bytes; TileForm Form; };
    const Case Cases[] = {
        {"saved.til", BlockSaveBytes(ImageBytes(16, 16) + std::string(96, '\0')), TileForm::BlockSave},
        // The mark wins even over text that would pass the array-dump check.
        {"marked.til", "\xFD" " 1 1 1 300 300", TileForm::BlockSave},
        {"dump.til", ArrayDump(16, 16, ImageBytes(16, 16, 40)), TileForm::ArrayDump},
        {"set.til", TileSetBytes(4), TileForm::TileSet},
        // Starts with the tile-set word 69, but read as text it has a number above 256.
        {"text69.til", std::string("E\0 1 1 300\r\n", 12), TileForm::ArrayDump},
        {"kudra.til", Kudra(3, 2), TileForm::Kudra},
        {"twocolour.til", ArrayDump(8, 8, Checkerboard(8, 8)), TileForm::Kudra},
        {"empty.til", "", TileForm::Kudra},
        {"one.til", "E", TileForm::Kudra},
    };
    for (const auto& c : Cases) TempDir::Write(c.Name, c.Bytes);
    for (const auto& c : Cases) EXPECT_EQ(RecogniseTile(c.Name), c.Form) << c.Name;
    EXPECT_EQ(ErrorsSeen, 0) << "recognition itself raises no error";
    EXPECT_EQ(RecogniseTile("missing.til"), TileForm::Unreadable);
    EXPECT_EQ(ErrorsSeen, 1);
}

TEST_F(TileFilesTest, ArrayDumpCheckLooksOnlyAtTheNNumbersAfterTheHeader) {
    struct Case { const char* Text; int16_t Result; };
    const Case Cases[] = {
        {"300 300\r\n2\r\n1,256\r\n", 0},           // the sizes do not count
        {"4 4\r\n999\r\n1 2 3\r\n", 0},             // n itself does not count
        {"4 4\r\n2\r\n1 2 257\r\n", 0},             // the number after the n does not count
        {"4 4\r\n3\r\n1 2 257\r\n", 1},
        {"4 4\r\n1000000\r\n5\r\n\r\n\r\n", 0},     // runs out quietly, even over blank lines
        {"4,4,2,\"x\",999", 1},                      // a quoted field is worth 0
    };
    int index = 0;
    for (auto [text, result] : Cases) {
        const std::string name = "c" + std::to_string(index++) + ".til";
        TempDir::Write(name, text);
        EXPECT_EQ(IsArrayText(name), result) << text;
    }
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(TileFilesTest, ArrayDumpReadsTheWordsOfTheBlockImage) {
    const std::string image = ImageBytes(5, 3, 250);
    TempDir::Write("d.til", ArrayDump(5, 3, image));
    TextTile tile;
    ASSERT_EQ(ReadArrayTile("d.til", tile), ReadStatus::Ok);
    EXPECT_EQ(tile.Width, 5);
    EXPECT_EQ(tile.Height, 3);
    EXPECT_EQ(tile.Count, 9);
    ASSERT_EQ(tile.Words.size(), 10u);
    for (size_t i = 0; i < image.size(); ++i)
        EXPECT_EQ(BlockByte(tile.Words, i), static_cast<uint8_t>(image[i])) << "byte " << i;
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(TileFilesTest, KudraColoursComeColumnByColumn) {
    TempDir::Write("k.til", Kudra(3, 2));
    TextTile tile;
    ASSERT_EQ(ReadKudraTile("k.til", tile), ReadStatus::Ok);
    EXPECT_EQ(tile.Count, 6);
    const std::vector<int16_t> expected = {11, 12, 21, 22, 31, 32};
    EXPECT_EQ(tile.Colours, expected);
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(TileFilesTest, APartOfAKudraTileOfAnySizeIsReadAndKept) {
    struct Case { int Width, Height, KeepWidth, KeepHeight; std::vector<int16_t> Colours; };
    const Case Cases[] = {{3, 2, 2, 1, {11, 21}}, {3, 2, 5, 5, {11, 12, 21, 22, 31, 32}}, {70, 64, 1, 2, {11, 12}}};
    for (const Case& c : Cases) {
        TempDir::Write("k.til", Kudra(c.Width, c.Height));
        TextTile tile;
        ASSERT_EQ(ReadKudraTilePart("k.til", c.KeepWidth, c.KeepHeight, tile), ReadStatus::Ok) << c.Width;
        EXPECT_EQ(tile.Width, std::min(c.Width, c.KeepWidth));
        EXPECT_EQ(tile.Height, std::min(c.Height, c.KeepHeight));
        EXPECT_EQ(tile.Colours, c.Colours);
    }
    // The columns beyond the part are not read; a file cut short inside the part is an error.
    const std::string whole = Kudra(3, 2);
    TempDir::Write("k.til", whole.substr(0, whole.rfind("21")));
    TextTile tile;
    EXPECT_EQ(ReadKudraTilePart("k.til", 1, 2, tile), ReadStatus::Ok);
    EXPECT_EQ(ErrorsSeen, 0);
    EXPECT_EQ(ReadKudraTilePart("k.til", 2, 2, tile), ReadStatus::Failed);
    EXPECT_EQ(tile.Colours, (std::vector<int16_t>{11, 12})) << "left as it was";
}

TEST_F(TileFilesTest, TextTilesAboveSixtyOnePerSideAreRefusedWithoutAnError) {
    struct Case { int Width, Height; ReadStatus Status; };
    constexpr Case Cases[] = {{61, 61, ReadStatus::Ok}, {62, 10, ReadStatus::TooBig}, {10, 62, ReadStatus::TooBig},
                              {62, 0, ReadStatus::TooBig}, {1, 1, ReadStatus::Ok}};
    for (auto [w, h, status] : Cases) {
        TempDir::Write("k.til", Kudra(w, h));
        TextTile kudra;
        EXPECT_EQ(ReadKudraTile("k.til", kudra), status) << w << "x" << h;
        TempDir::Write("d.til", ArrayDump(w, h, ImageBytes(std::min(w, 61), std::min(h, 61))));
        TextTile dump;
        EXPECT_EQ(ReadArrayTile("d.til", dump), status) << w << "x" << h;
        if (status == ReadStatus::TooBig) {
            EXPECT_EQ(kudra.Width, 0) << "nothing is handed back";
        }
    }
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(TileFilesTest, TileSetHoldsSeventyImagesOfOneSize) {
    TempDir::Write("s.til", TileSetBytes(3));
    TileSet set;
    ASSERT_EQ(ReadTileSet("s.til", set), ReadStatus::Ok);
    EXPECT_EQ(set.Last, 69);
    EXPECT_EQ(set.Size, 3);
    ASSERT_EQ(set.Pixels.size(), 70u * 9);
    const auto pixel = [&](int i, int x, int y) { return set.Pixels[static_cast<size_t>((i * 3 + y - 1) * 3 + x - 1)]; };
    EXPECT_EQ(pixel(0, 1, 1), 11);
    EXPECT_EQ(pixel(0, 3, 2), 23);
    EXPECT_EQ(pixel(69, 2, 3), 6932);

    TempDir::Write("big.til", TileSetBytes(36));
    EXPECT_EQ(ReadTileSet("big.til", set), ReadStatus::TooBig);
    TempDir::Write("edge.til", TileSetBytes(35));
    EXPECT_EQ(ReadTileSet("edge.til", set), ReadStatus::Ok);
    EXPECT_EQ(set.Size, 35);
    EXPECT_EQ(ErrorsSeen, 0);
}

}  // namespace
}  // namespace moxil
