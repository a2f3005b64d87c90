// Files made by accident or by other programs: every reader meets them with exactly one run-time
// error (the error box once, not once per missing number), reports the failure and leaves its
// destination as it was.
#include <gtest/gtest.h>

#include "file_fixture.h"
#include "formats/formats.h"
#include "platform/screen.h"
#include "shell/screens.h"

namespace moxil {
namespace {

using testing::BlockSaveBytes;
using testing::ErrorsSeen;
using testing::ImageBytes;
using testing::TempDir;
using testing::Word;

using BadFilesTest = testing::FileFormatTest;

// Picks the call FailsAndKeeps makes and the destination it prepares. TileBuffer and PaletteBar
// share LoadBlockImage and differ only in the size of the buffer, so a file that fits one can be
// too long for the other.
enum class Reader { TileBuffer, PaletteBar, Wallpaper, Screen, Font, ArrayTile, KudraTile, Set, Map };

// Bytes is a std::string so that it can hold zero bytes; a literal containing them has to be given
// with its length, or it would end at the first zero.
struct BadFile {
    const char* Label;
    Reader With;
    std::string Bytes;
};

// Runs one reader over bad.dat into a destination holding marked values; true when it reported
// failure and left the destination alone.
bool FailsAndKeeps(Reader reader) {
    // The caller writes bad.dat first, or leaves it out to test a missing file.
    const std::string name = "bad.dat";
    switch (reader) {
    case Reader::TileBuffer:
    case Reader::PaletteBar: {
        // 3651 words for a tile, 146 words (292 bytes) for the palette bar. Comparing with the
        // copy covers the size of the buffer as well as its words.
        const BlockImage before(reader == Reader::TileBuffer ? 3651 : 146, 0x1234);
        BlockImage image = before;
        return !LoadBlockImage(name, image) && image == before;
    }
    case Reader::Wallpaper: {
        BlockImage image(115, 0x1234);
        return !LoadWallpaperTile(name, image) && image == BlockImage(115, 0x1234);
    }
    case Reader::Screen:
        // The picture goes straight to screen memory, so there is no buffer to compare; the first
        // and last pixel stand for the whole screen.
        ClearScreen(7);
        return !ShowScreenPicture(name) && Point(0, 0) == 7 && Point(319, 199) == 7;
    case Reader::Font: {
        FontBitmap font{};
        // A value other than zero, since a load that cleared the font before failing would pass
        // unnoticed over zeros.
        font.fill(0x5A);
        FontBitmap kept = font;
        return !LoadFontFile(name, font) && font == kept;
    }
    case Reader::ArrayTile:
    case Reader::KudraTile: {
        TextTile tile;
        // The width is the mark; Words and Colours start empty and must still be empty, so a
        // reader that hands over the part it managed to read is caught.
        tile.Width = 77;
        const ReadStatus status = reader == Reader::ArrayTile ? ReadArrayTile(name, tile) : ReadKudraTile(name, tile);
        return status == ReadStatus::Failed && tile.Width == 77 && tile.Words.empty() && tile.Colours.empty();
    }
    case Reader::Set: {
        TileSet set;
        set.Size = 77;
        return ReadTileSet(name, set) == ReadStatus::Failed && set.Size == 77 && set.Pixels.empty();
    }
    case Reader::Map: {
        MapFile map{5, 5, std::vector<int16_t>(25, 9)};
        return ReadMapFile(name, map) == ReadStatus::Failed && map.Width == 5 && map.Cells == std::vector<int16_t>(25, 9);
    }
    }
    // Each Reader returns from its case above; this return is for a value outside the enumeration
    // and makes the test fail.
    return false;
}

TEST_F(BadFilesTest, EveryBadFileGivesOneErrorAndChangesNothing) {
    // Last index 69, sides 4 by 4: 70 images of 16 words would need 2240 bytes after this header,
    // and the case using it supplies 100.
    const std::string tileSetHeader = Word(69) + Word(4) + Word(4);
    // No case uses Reader::Font, because a font file of any length loads. Sizes are picked to
    // cross a limit: a 20 x 20 image is 4 + 400 = 404 bytes against the palette bar's 292, and 200
    // x 200 map cells are 40,000 against 32,768. The set with last index 68 holds the 69 one-pixel
    // images (138 bytes) that index calls for, so only the index is wrong. The cases ending in
    // blank lines check that an empty line is not taken for a number.
    const BadFile Cases[] = {
        // Block images in block-save files.
        {"empty", Reader::TileBuffer, ""},
        {"mark only", Reader::TileBuffer, "\xFD"},
        {"header cut short", Reader::TileBuffer, std::string("\xFD\0\xA0\0\0", 5)},
        {"no mark", Reader::TileBuffer, ImageBytes(4, 4)},
        {"length beyond the file", Reader::TileBuffer, BlockSaveBytes(ImageBytes(4, 4), 1000)},
        {"image larger than its data", Reader::TileBuffer, BlockSaveBytes(Word(800) + Word(100) + "abc")},
        {"negative width", Reader::TileBuffer, BlockSaveBytes(Word(-8) + Word(4) + std::string(16, 'a'))},
        {"negative height", Reader::TileBuffer, BlockSaveBytes(Word(32) + Word(-4) + std::string(16, 'a'))},
        {"no pixels", Reader::TileBuffer, BlockSaveBytes(Word(0) + Word(4) + std::string(16, 'a'))},
        {"no data", Reader::TileBuffer, BlockSaveBytes("")},
        {"data shorter than a header", Reader::TileBuffer, BlockSaveBytes("\x08")},
        {"data longer than the tile buffer", Reader::TileBuffer, BlockSaveBytes(ImageBytes(90, 90))},
        {"text", Reader::TileBuffer, "16 16\r\n129\r\n"},
        {"palette bar over 292 bytes", Reader::PaletteBar, BlockSaveBytes(ImageBytes(20, 20))},
        {"wallpaper cut inside its image", Reader::Wallpaper, BlockSaveBytes(ImageBytes(15, 15).substr(0, 100))},
        {"wallpaper length lies", Reader::Wallpaper, BlockSaveBytes(ImageBytes(15, 15), 5000)},
        {"wallpaper as text", Reader::Wallpaper, "15 15\r\n"},
        {"screen over 64,000 bytes", Reader::Screen, BlockSaveBytes(std::string(64001, '\1'))},
        {"screen length lies", Reader::Screen, BlockSaveBytes(std::string(100, '\1'), 64000)},
        {"screen empty", Reader::Screen, ""},
        // Array-dump text tiles.
        {"dump empty", Reader::ArrayTile, ""},
        {"dump without n", Reader::ArrayTile, "16 16\r\n"},
        {"dump words cut short", Reader::ArrayTile, "2 2\r\n5\r\n16,2,3"},
        {"dump cut short before blank lines", Reader::ArrayTile, "2 2\r\n3\r\n16 2\r\n\r\n\r\n"},
        {"dump negative n", Reader::ArrayTile, "2 2\r\n-1\r\n16"},
        {"dump huge n", Reader::ArrayTile, "2 2\r\n30000\r\n16"},
        {"dump n beyond 16 bits", Reader::ArrayTile, "2 2\r\n40000\r\n16"},
        {"dump zero width", Reader::ArrayTile, "0 5\r\n1\r\n0,5"},
        {"dump negative width", Reader::ArrayTile, "-3 5\r\n1\r\n0,5"},
        {"dump word beyond 16 bits", Reader::ArrayTile, "2 2\r\n2\r\n16,2,99999"},
        {"dump words", Reader::ArrayTile, "width height count\r\n"},
        {"dump binary", Reader::ArrayTile, std::string("\x01\x02\x03\xFF\xFE\0", 6)},
        // KUDRA text tiles.
        {"kudra cut short", Reader::KudraTile, "2 2\r\n4\r\n1\r\n2\r\n3\r\n"},
        {"kudra cut short before blank lines", Reader::KudraTile, "2 2\r\n4\r\n1\r\n2\r\n\r\n\r\n"},
        {"kudra colour beyond 16 bits", Reader::KudraTile, "2 2 4 1 2 3 70000"},
        {"kudra width beyond 16 bits", Reader::KudraTile, "99999 2 4"},
        {"kudra negative sides", Reader::KudraTile, "-1 -1 0"},
        {"kudra empty", Reader::KudraTile, ""},
        {"kudra as a block-save file", Reader::KudraTile, BlockSaveBytes(ImageBytes(2, 2))},
        // Tile sets.
        {"set empty", Reader::Set, ""},
        {"set index only", Reader::Set, Word(69)},
        {"set pixels cut short", Reader::Set, tileSetHeader + std::string(100, '\0')},
        {"set last index not 69", Reader::Set, Word(68) + Word(1) + Word(1) + std::string(138, '\0')},
        {"set size 0", Reader::Set, Word(69) + Word(4) + Word(0)},
        {"set negative size", Reader::Set, Word(69) + Word(4) + Word(-3)},
        // Maps.
        {"map empty", Reader::Map, ""},
        {"map width only", Reader::Map, " 20 \r\n"},
        {"map cells cut short", Reader::Map, "20 12\r\n1 2 3"},
        {"map cut short before blank lines", Reader::Map, "2 2\r\n1\r\n2\r\n3\r\n\r\n\r\n"},
        {"map zero width", Reader::Map, "0 12\r\n"},
        {"map negative width", Reader::Map, "-5 3\r\n1 2 3"},
        {"map over 32,768 cells", Reader::Map, "200 200\r\n1"},
        {"map width beyond 16 bits", Reader::Map, "40000 1\r\n1"},
        {"map cell beyond 16 bits", Reader::Map, "2 1\r\n5,99999"},
        {"map words", Reader::Map, "abc,def\r\n"},
        {"map binary", Reader::Map, BlockSaveBytes(ImageBytes(2, 2))},
    };
    for (const auto& c : Cases) {
        TempDir::Write("bad.dat", c.Bytes);
        // Reset for each case, since the count runs on across readers; without it the second case
        // would already see 2.
        ErrorsSeen = 0;
        EXPECT_TRUE(FailsAndKeeps(c.With)) << c.Label;
        EXPECT_EQ(ErrorsSeen, 1) << c.Label;
    }
}

TEST_F(BadFilesTest, MissingFilesAreAnErrorForEveryReader) {
    // Font joins in here, since a missing file fails where a short one does not. PaletteBar is
    // left out: it would repeat the TileBuffer call with another buffer size.
    for (Reader reader : {Reader::TileBuffer, Reader::Wallpaper, Reader::Screen, Reader::Font, Reader::ArrayTile,
                          Reader::KudraTile, Reader::Set, Reader::Map}) {
        ErrorsSeen = 0;
        EXPECT_TRUE(FailsAndKeeps(reader)) << static_cast<int>(reader);
        EXPECT_EQ(ErrorsSeen, 1) << static_cast<int>(reader);
        EXPECT_EQ(LastError(), static_cast<int>(RunError::FileNotFound));
    }
    EXPECT_FALSE(std::filesystem::exists("bad.dat")) << "no reader creates the file it looks for";
}

}  // namespace
}  // namespace moxil
