// Reading and writing tiles through files/, the suite's own tile readers and writers.
#include "convert/tile_pictures.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "convert/refusal.h"
#include "convert/whole_files.h"
#include "formats/block_files.h"
#include "formats/tile_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace moxil::convert {
namespace {

constexpr int TileSetCount = TileSetLastIndex + 1;

// The readers give colours wider than a byte. Refusing here keeps a bad value from wrapping into a
// valid one, as 256 would become colour 0; ReadKudraPart masks instead.
uint8_t Colour(long value, const std::string& path) {
    if (value < 0 || value > 255) Refuse(path, "holds colour " + std::to_string(value) + ", outside 0..255");
    return static_cast<uint8_t>(value);
}

// The picture held by a block image's words; `bytes` is how many of its bytes are real.
Picture FromBlockImage(const BlockImage& image, size_t bytes, const std::string& path) {
    const int width = BlockWidth(image), height = BlockHeight(image);
    // The pixels follow two 16-bit header words, hence the 4: a 16 x 16 tile needs 260 bytes.
    // Widening both sides before multiplying keeps the product from overflowing an int, and the
    // test comes before the picture is allocated or any pixel is read.
    if (width < 1 || height < 1 || 4 + static_cast<size_t>(width) * static_cast<size_t>(height) > bytes)
        Refuse(path, "its block image does not hold a whole tile");
    Picture tile(width, height);
    for (size_t i = 0; i < tile.Pixels.size(); ++i) tile.Pixels[i] = BlockByte(image, 4 + i);
    return tile;
}

Picture ReadBlockSaveTile(const std::string& path) {
    BlockImage image(BlockSaveWords, 0);
    CheckRead(LoadBlockImage(path, image), path, "tile");
    return FromBlockImage(image, image.size() * 2, path);
}

// ReadTileFile leaves `anySize` false and so refuses large tiles; ReadDirectoryTile sets it,
// because ReadTileDirectory crops the result to the cell afterwards.
Picture ReadArrayDumpTile(const std::string& path, bool anySize = false) {
    TextTile tile;
    CheckRead(ReadArrayTile(path, tile, anySize), path, "tile", "is larger than 61 x 61");
    return FromBlockImage(tile.Words, tile.Words.size() * 2, path);
}

Picture ReadKudra(const std::string& path) {
    TextTile tile;
    CheckRead(ReadKudraTile(path, tile), path, "tile", "is larger than 61 x 61");
    Picture picture(tile.Width, tile.Height);
    // KUDRA colours run down each column in turn, unlike the row order of a tile set: in a tile 16
    // high, x 2 and y 3 is entry 2 * 16 + 3 = 35.
    for (int x = 0; x < tile.Width; ++x)
        for (int y = 0; y < tile.Height; ++y)
            picture.At(x, y) = Colour(tile.Colours[static_cast<size_t>(x * tile.Height + y)], path);
    return picture;
}

std::vector<Picture> ReadSet(const std::string& path) {
    TileSet set;
    CheckRead(ReadTileSet(path, set), path, "tile set", "has images larger than 35 x 35");
    std::vector<Picture> tiles;
    // `Last` is an index, not a count, so the loop includes it. The images follow one another as
    // one tall strip: at size 16, image 2 at x 5, y 3 is entry (2 * 16 + 3) * 16 + 5 = 565.
    for (int i = 0; i <= set.Last; ++i) {
        Picture tile(set.Size, set.Size);
        for (int y = 0; y < set.Size; ++y)
            for (int x = 0; x < set.Size; ++x)
                tile.At(x, y) = Colour(set.Pixels[static_cast<size_t>((i * set.Size + y) * set.Size + x)], path);
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// The file's tile form; refuses when it cannot be read at all.
TileForm FormOf(const std::string& path) {
    // The count must be read before recognition starts, so that only errors raised by
    // RecogniseTile refuse the file. A form of Unreadable that raised no error is returned, and
    // the callers deal with it.
    const unsigned long errors = ErrorCount();
    const TileForm form = RecogniseTile(path);
    CheckNoErrorSince(errors, path, "tile");
    return form;
}

// The top-left size x size part of a KUDRA tile of any size, its colours taken as the map editor
// draws them (the low byte).
Picture ReadKudraPart(const std::string& path, int size) {
    TextTile tile;
    CheckRead(ReadKudraTilePart(path, size, size, tile), path, "tile");
    Picture picture(tile.Width, tile.Height);
    // The same column order as in ReadKudra, but a colour outside 0..255 is no refusal here: 257
    // is drawn as 1 and -1 as 255.
    for (int x = 0; x < tile.Width; ++x)
        for (int y = 0; y < tile.Height; ++y)
            picture.At(x, y) = static_cast<uint8_t>(tile.Colours[static_cast<size_t>(x * tile.Height + y)] & 0xFF);
    return picture;
}

// One file of a tile directory as the map editor takes it: block-save tiles up to the tile size,
// the text tiles (array-dump and KUDRA) whole, to be cut to the part that fits; nothing for a
// tile set, a larger block-save tile or a file larger than the suite reads whole.
std::optional<Picture> ReadDirectoryTile(const std::string& path, int size) {
    // This test comes before FormOf, so an oversized file is counted as left out and never reaches
    // the recogniser, whose errors would refuse the directory.
    if (FileSize(path) > static_cast<long>(MaxWholeFileBytes)) return std::nullopt;
    switch (FormOf(path)) {
        case TileForm::BlockSave: {
            Picture tile = ReadBlockSaveTile(path);
            // One side too long is enough: with a size of 16, a 17 x 8 tile is left out rather
            // than cropped.
            if (tile.Width > size || tile.Height > size) return std::nullopt;
            return tile;
        }
        case TileForm::ArrayDump: return ReadArrayDumpTile(path, true);
        case TileForm::Kudra: return ReadKudraPart(path, size);
        case TileForm::TileSet: return std::nullopt;
        case TileForm::Unreadable: break;
    }
    // An empty result would only skip the file; this refusal ends the loading of the whole
    // directory.
    Refuse(path, "cannot be read as a tile");
}

// Low byte first, whatever the machine's own byte order: 258 is written as 2, then 1.
void PutWord(std::string& bytes, int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

TileFileContent ReadTileFile(const std::string& path) {
    switch (FormOf(path)) {
        case TileForm::BlockSave: return {{ReadBlockSaveTile(path)}, false};
        case TileForm::ArrayDump: return {{ReadArrayDumpTile(path)}, false};
        case TileForm::TileSet: return {ReadSet(path), true};
        case TileForm::Kudra: return {{ReadKudra(path)}, false};
        case TileForm::Unreadable: break;
    }
    Refuse(path, "cannot be read as a tile");
}

void WriteTileFile(const std::string& path, const Picture& tile) {
    // The width is stored times 8 in a signed 16-bit word: 4095 gives 32,760, which fits, and 4096
    // would give 32,768, which does not. The pixels and the file's extra bytes together must also
    // stay within an unsigned 16-bit count.
    if (tile.Width < 1 || tile.Height < 1 || tile.Width > 4095 ||
        static_cast<long>(tile.Width) * tile.Height + TileFileExtra > 0xFFFF)
        Refuse(path, "a " + std::to_string(tile.Width) + " x " + std::to_string(tile.Height) +
                         " picture is too big for a tile file");
    BlockImage image(static_cast<size_t>(BlockImageWords(tile.Width, tile.Height)), 0);
    // The first header word is the width in bits, at 8 bits a pixel, so a tile 16 wide stores 128;
    // the height is stored as it is. Pixel bytes start after these two words, at byte 4.
    image[0] = static_cast<int16_t>(tile.Width * 8);
    image[1] = static_cast<int16_t>(tile.Height);
    for (size_t i = 0; i < tile.Pixels.size(); ++i) SetBlockByte(image, 4 + i, tile.Pixels[i]);
    CheckWrite(SaveTileFile(path, image), path, "tile");
}

void WriteTileSetFile(const std::string& path, const std::vector<Picture>& tiles) {
    // The first tile's width stands for both sides of every tile, so the caller must pass square
    // tiles of one size. An empty list gives 0 and is refused below.
    const int size = tiles.empty() ? 0 : tiles[0].Width;
    if (static_cast<int>(tiles.size()) != TileSetCount || size < 1 || size > MaxTileSetSide)
        Refuse(path, "a tile set holds 70 tiles of at most 35 x 35; this sheet gives " +
                         std::to_string(tiles.size()) + " of " + std::to_string(size) + " x " + std::to_string(size));
    std::string bytes;
    // The header is three words: the last index rather than the count, then the side twice. Each
    // pixel then takes a whole word, so 70 tiles of 16 x 16 make 6 + 70 * 256 * 2 = 35,846 bytes.
    PutWord(bytes, TileSetLastIndex);
    PutWord(bytes, size);
    PutWord(bytes, size);
    for (const Picture& tile : tiles)
        for (const uint8_t pixel : tile.Pixels) PutWord(bytes, pixel);
    WriteWholeFile(path, bytes);
}

TileDirectory ReadTileDirectory(const std::string& directory, int size) {
    TileDirectory read;
    // A tile's number is its place in `Tiles` plus one, so the listing order decides the
    // numbering, and a file left out shifts no number but those of the files after it.
    for (const std::string& name : ListFilesLowerOrder(directory, "*.til")) {
        const std::string path = (std::filesystem::path(directory) / name).string();
        const std::optional<Picture> tile = ReadDirectoryTile(path, size);
        if (tile) read.Tiles.push_back(Crop(*tile, size, size));
        else ++read.LeftOut;
    }
    return read;
}

int LargestTileSide(const std::string& directory) {
    int side = 0;
    for (const std::string& name : ListFilesLowerOrder(directory, "*.til")) {
        const std::string path = (std::filesystem::path(directory) / name).string();
        // Other forms do not count towards the side, but every file still goes through FormOf, so
        // one that raises an error there refuses the directory. Tiles of 16 x 16 and 20 x 12 give
        // 20.
        if (FormOf(path) != TileForm::BlockSave) continue;
        const Picture tile = ReadBlockSaveTile(path);
        side = std::max({side, tile.Width, tile.Height});
    }
    return side > 0 ? side : 16;
}

}  // namespace moxil::convert
