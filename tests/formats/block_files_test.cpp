// Block images in block-save files, the interface pictures and font files, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "file_fixture.h"
#include "formats/block_files.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/screens.h"

namespace moxil {
namespace {

using testing::BlockSaveBytes;
using testing::ErrorsSeen;
using testing::ImageBytes;
using testing::TempDir;
using testing::Word;

using BlockFilesTest = testing::FileFormatTest;

// Packs bytes into a buffer of the given number of words. The bytes must fit in twice that number;
// words beyond them stay zero, and the saving tests rely on that for the zeros they expect after
// the image.
BlockImage ImageFrom(const std::string& bytes, size_t words) {
    BlockImage image(words, 0);
    for (size_t i = 0; i < bytes.size(); ++i) SetBlockByte(image, i, static_cast<uint8_t>(bytes[i]));
    return image;
}

// The reverse of ImageFrom; count is in bytes and must not exceed twice the image's words.
std::string BytesOf(const BlockImage& image, size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(BlockByte(image, i));
    return bytes;
}

TEST_F(BlockFilesTest, TileFileIsImagePlusNinetySixZerosAndLoadsBack) {
    struct Case { int Width, Height; long FileBytes; };
    // The file is 7 header bytes, 4 bytes for width and height, one byte a pixel and 96 more: 16 x
    // 16 gives 7 + 4 + 256 + 96 = 363.
    constexpr Case Cases[] = {{16, 16, 363}, {1, 1, 108}, {61, 61, 3828}, {5, 3, 122}};
    for (auto [w, h, fileBytes] : Cases) {
        const std::string pixels = ImageBytes(w, h);
        // The spare 101 words are zero and more than cover the 96 bytes written after the image.
        SaveTileFile("t.til", ImageFrom(pixels, static_cast<size_t>(BlockImageWords(w, h)) + 101));
        const std::string file = TempDir::Read("t.til");
        ASSERT_EQ(static_cast<long>(file.size()), fileBytes) << w << "x" << h;
        EXPECT_EQ(file[0], '\xFD');
        // The stated length leaves out the 7-byte header: 256 + 100 = 356 for 16 x 16.
        EXPECT_EQ(file.substr(5, 2), Word(w * h + 100));
        EXPECT_EQ(file.substr(7, pixels.size()), pixels);
        EXPECT_EQ(file.substr(7 + pixels.size()), std::string(96, '\0'));

        BlockImage loaded(3651, 0);
        ASSERT_TRUE(LoadBlockImage("t.til", loaded));
        EXPECT_EQ(loaded.size(), 3651u) << "the buffer keeps its size";
        EXPECT_EQ(BlockWidth(loaded), w);
        EXPECT_EQ(BlockHeight(loaded), h);
        EXPECT_EQ(BytesOf(loaded, pixels.size()), pixels);
    }
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(BlockFilesTest, LoadFillsTheBufferFromItsStartAndNoFurther) {
    TempDir::Write("p.til", BlockSaveBytes(ImageBytes(3, 2)));  // 10 data bytes: 5 words
    BlockImage buffer(8, 0x7777);
    ASSERT_TRUE(LoadBlockImage("p.til", buffer));
    EXPECT_EQ(BytesOf(buffer, 10), ImageBytes(3, 2));
    // Ten bytes fill words 0 to 4, so word 5 is the first that must keep its mark.
    EXPECT_EQ(buffer[5], 0x7777);
    EXPECT_EQ(buffer[7], 0x7777);
}

TEST_F(BlockFilesTest, DataLongerThanTheBufferIsRefusedAndTheBufferKept) {
    // The palette-bar picture may use its 146 words (292 bytes) and not one byte more.
    const std::string fits = ImageBytes(16, 18);  // 4 + 288 = 292 bytes
    TempDir::Write("fits.til", BlockSaveBytes(fits));
    // The image is still 16 x 18 and would fit; the 293 bytes of data are what gets the file
    // refused.
    TempDir::Write("over.til", BlockSaveBytes(fits + '\0'));
    BlockImage bar(146, 5);
    EXPECT_TRUE(LoadBlockImage("fits.til", bar));
    EXPECT_EQ(ErrorsSeen, 0);
    BlockImage kept(146, 5);
    EXPECT_FALSE(LoadBlockImage("over.til", kept));
    EXPECT_EQ(ErrorsSeen, 1);
    EXPECT_EQ(kept, BlockImage(146, 5));
}

TEST_F(BlockFilesTest, WallpaperTileUsesTheFirst229BytesOfWhatTheWallpaperItemWrites) {
    const std::string image = ImageBytes(15, 15, 200);
    ASSERT_EQ(image.size(), WallpaperImageBytes);
    // The buffer has 230 bytes and 256 are asked for, so the writer has to supply zeros past its
    // end: 256 - 229 = 27 of them follow the image, and the file is 7 + 256 = 263 bytes.
    SaveBlockImage("bgtile.til", ImageFrom(image, 115), WallpaperFileBytes);
    const std::string file = TempDir::Read("bgtile.til");
    ASSERT_EQ(file.size(), 263u);
    EXPECT_EQ(file.substr(5, 2), Word(256));
    EXPECT_EQ(file.substr(7 + 229), std::string(27, '\0'));

    // Starts empty: LoadWallpaperTile sets the size, 115 words for 229 bytes, which leaves byte
    // 229 spare.
    BlockImage tile;
    ASSERT_TRUE(LoadWallpaperTile("bgtile.til", tile));
    EXPECT_EQ(tile.size(), 115u);
    EXPECT_EQ(BytesOf(tile, 229), image);
    EXPECT_EQ(BlockByte(tile, 229), 0);
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(BlockFilesTest, ScreenPictureGoesStraightIntoScreenMemory) {
    std::string screen(ScreenBytes, '\0');
    // The pattern repeats every 251 pixels, not every 320, so a picture shifted by a row would not
    // match.
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<char>(i * 7 % 251);
    TempDir::Write("moxil.gfx", BlockSaveBytes(screen));
    ClearScreen(0);
    ASSERT_TRUE(ShowScreenPicture("moxil.gfx"));
    // char may be signed, so it is converted before the comparison; otherwise values above 127
    // would not match.
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), ScreenPixels(),
                           [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
    EXPECT_EQ(Point(319, 199), static_cast<int>((ScreenBytes - 1) * 7 % 251));

    TempDir::Write("big.gfx", BlockSaveBytes(screen + 'x'));
    ClearScreen(3);
    EXPECT_FALSE(ShowScreenPicture("big.gfx"));
    EXPECT_EQ(ErrorsSeen, 1);
    EXPECT_EQ(Point(0, 0), 3) << "a refused picture leaves the screen alone";
}

TEST_F(BlockFilesTest, AFontFileOfAnyLengthLoadsWhatFitsAndTheRestIsZero) {
    std::string pattern;
    for (size_t i = 0; i < 900; ++i) pattern += static_cast<char>(i * 13 + 1);
    struct LengthCase {
        size_t Length, Loaded;  // bytes in the file, bytes of it in the font
    };
    // The lengths sit on both sides of 732: at 731 the last byte is zero, at 733 one byte is
    // ignored. An empty file is no error and gives a font of zeros.
    constexpr LengthCase lengths[] = {{0, 0}, {1, 1}, {500, 500}, {731, 731}, {732, 732}, {733, 732}, {900, 732}};
    for (auto [length, loaded] : lengths) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        TempDir::Write("f.qbf", pattern.substr(0, length));
        FontBitmap font;
        font.fill(0x5A);
        ASSERT_TRUE(LoadFontFile("f.qbf", font));
        for (size_t i = 0; i < FontBytes; ++i)
            ASSERT_EQ(font[i], i < loaded ? static_cast<uint8_t>(pattern[i]) : 0) << "byte " << i;
        EXPECT_EQ(FileSize("f.qbf"), static_cast<long>(length)) << "a load leaves the file alone";
    }
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(BlockFilesTest, ASavedFontIsExactly732BytesEvenOverALongerFile) {
    FontBitmap font{};
    for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i * 13);
    const std::string bytes(font.begin(), font.end());
    // An empty string stands for no old file. The 800 bytes are longer than a font, so a save that
    // wrote over them in place would leave a tail of 68.
    for (const std::string& old : {std::string(), std::string(100, 'z'), std::string(800, 'z')}) {
        SCOPED_TRACE(std::to_string(old.size()) + " bytes there before");
        if (!old.empty()) TempDir::Write("f.qbf", old);
        SaveFontFile("f.qbf", font);
        EXPECT_EQ(TempDir::Read("f.qbf"), bytes);
        std::filesystem::remove("f.qbf");
    }
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(BlockFilesTest, AFontSaveThatCannotWriteKeepsTheOldFile) {
    FontBitmap font{};
    font.fill(1);
    std::filesystem::create_directory("dir.qbf");
    // ErrorsSeen is not reset between the three saves, so it counts up from 1 to 3.
    SaveFontFile("dir.qbf", font);
    EXPECT_EQ(ErrorsSeen, 1) << "a directory of that name";
    EXPECT_TRUE(std::filesystem::is_directory("dir.qbf"));
    SaveFontFile("nowhere/f.qbf", font);
    EXPECT_EQ(ErrorsSeen, 2) << "a directory that is not there";
    EXPECT_FALSE(std::filesystem::exists("nowhere"));
    // A directory in the place of the file written beside the old one: the writing fails (even
    // for root, as in a read-only directory or on a full disk) and the old file stays.
    TempDir::Write("keep.qbf", std::string(800, 'k'));
    // This must be the name the save writes to before it replaces the old file; under another name
    // the directory would block nothing and the save would succeed.
    std::filesystem::create_directory(".keep.qbf.saving");
    SaveFontFile("keep.qbf", font);
    EXPECT_EQ(ErrorsSeen, 3);
    EXPECT_EQ(TempDir::Read("keep.qbf"), std::string(800, 'k'));
}

TEST_F(BlockFilesTest, MissingFontIsAnErrorAndIsNotCreated) {
    FontBitmap font{};
    // Marks the font, to tell a failed load from one that cleared it.
    font[0] = 9;
    EXPECT_FALSE(LoadFontFile("none.qbf", font));
    EXPECT_EQ(ErrorsSeen, 1);
    EXPECT_EQ(LastError(), static_cast<int>(RunError::FileNotFound));
    EXPECT_EQ(font[0], 9);
    EXPECT_FALSE(std::filesystem::exists("none.qbf"));
}

}  // namespace
}  // namespace moxil
