// Block-save files holding block images, the interface pictures and font files.
#include "formats/block_files.h"

#include <algorithm>
#include <vector>

#include "formats/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil {
namespace {

using formats_detail::OpenExistingBinary;

constexpr size_t BlockSaveMaxData = 0xFFFF;
// The measuring surround: the largest image it holds with a 255 pixel to spare.
constexpr int SurroundWidth = 79, SurroundHeight = 74;

int16_t WordAt(const std::vector<uint8_t>& bytes, size_t index) {
    return static_cast<int16_t>(bytes[index] | (bytes[index + 1] << 8));
}

// The data must open with a block image of at least one pixel whose pixels all lie inside the
// first `usable` bytes; anything else is not a picture and drawing it would show stray bytes.
bool HoldsBlockImage(const std::vector<uint8_t>& data, size_t usable) {
    if (usable < 4 || data.size() < usable) return false;
    const long widthBits = WordAt(data, 0), height = WordAt(data, 2);
    if (widthBits < 8 || height < 1) return false;
    return 4 + (widthBits / 8) * height <= static_cast<long>(usable);
}

// The data of block-save bytes, or why there is none.
Parsed<std::vector<uint8_t>> ParseBlockData(ByteSpan bytes, size_t maxLength) {
    std::vector<uint8_t> data;
    if (const auto error = ParseBlockSave(bytes, maxLength, data)) {
        if (*error == RunError::BadFileMode) return Parsed<std::vector<uint8_t>>::Refused({*error, "not a block-save file"});
        return Parsed<std::vector<uint8_t>>::Refused({*error, "the stated length does not fit the file or the buffer"});
    }
    return Parsed<std::vector<uint8_t>>::Of(std::move(data));
}

const Reason NoImage{RunError::IllegalFunctionCall, "the data does not begin with a whole block image"};

// Reads a block-save file as far as `maxLength` data bytes and parses it.
template <typename T, typename Parse>
bool ReadBlockFile(const std::string& name, size_t maxLength, T& into, Parse parse) {
    BasicFile file;
    // The mark, segment, offset and length, and the most data the caller takes.
    if (!OpenExistingBinary(file, name, 7 + maxLength)) return false;
    return formats_detail::Deliver(parse(file.HeldBytes()), into) == ReadStatus::Ok;
}

// Writes a whole file of `bytes`; false (after the error) when it could not be written.
bool WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    return formats_detail::WriteWholeFile(name, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

int BlockWidth(const BlockImage& image) { return image.size() < 2 ? 0 : static_cast<uint16_t>(image[0]) / 8; }
int BlockHeight(const BlockImage& image) { return image.size() < 2 ? 0 : static_cast<uint16_t>(image[1]); }

Parsed<BlockImage> ParseBlockImage(ByteSpan bytes, BlockImage into) {
    Parsed<std::vector<uint8_t>> data = ParseBlockData(bytes, into.size() * 2);
    if (!data.Ok()) return Parsed<BlockImage>::Refused(data.Why);
    if (!HoldsBlockImage(data.Value, data.Value.size())) return Parsed<BlockImage>::Refused(NoImage);
    for (size_t i = 0; i < data.Value.size(); ++i) SetBlockByte(into, i, data.Value[i]);
    return Parsed<BlockImage>::Of(std::move(into));
}

bool LoadBlockImage(const std::string& name, BlockImage& into) {
    return ReadBlockFile(name, into.size() * 2, into, [&](ByteSpan bytes) { return ParseBlockImage(bytes, into); });
}

Parsed<BlockImage> ParseWallpaperTile(ByteSpan bytes) {
    Parsed<std::vector<uint8_t>> data = ParseBlockData(bytes, BlockSaveMaxData);
    if (!data.Ok()) return Parsed<BlockImage>::Refused(data.Why);
    const size_t used = std::min(data.Value.size(), WallpaperImageBytes);
    if (!HoldsBlockImage(data.Value, used)) return Parsed<BlockImage>::Refused(NoImage);
    BlockImage image((WallpaperImageBytes + 1) / 2, 0);
    for (size_t i = 0; i < used; ++i) SetBlockByte(image, i, data.Value[i]);
    return Parsed<BlockImage>::Of(std::move(image));
}

bool LoadWallpaperTile(const std::string& name, BlockImage& into) {
    return ReadBlockFile(name, BlockSaveMaxData, into, ParseWallpaperTile);
}

Parsed<std::vector<uint8_t>> ParseScreenPicture(ByteSpan bytes) { return ParseBlockData(bytes, ScreenBytes); }

bool ReadScreenPicture(const std::string& name, std::vector<uint8_t>& bytes) {
    return ReadBlockFile(name, ScreenBytes, bytes, ParseScreenPicture);
}

std::vector<uint8_t> BlockImageFile(const BlockImage& image, size_t dataLength) {
    std::vector<uint8_t> data(dataLength);
    for (size_t i = 0; i < dataLength; ++i) data[i] = BlockByte(image, i);
    return BlockSaveBytes(data.data(), data.size());
}

bool SaveBlockImage(const std::string& name, const BlockImage& image, size_t dataLength) {
    if (dataLength > BlockSaveMaxData) {
        RaiseError(RunError::IllegalFunctionCall);
        return false;
    }
    return WriteFile(name, BlockImageFile(image, dataLength));
}
bool SaveTileFile(const std::string& name, const BlockImage& image) {
    const long width = BlockWidth(image), height = BlockHeight(image);
    const long length = width * height + TileFileExtra;
    if (width < 1 || height < 1 || length > static_cast<long>(BlockSaveMaxData)) {
        RaiseError(RunError::IllegalFunctionCall);
        return false;
    }
    return SaveBlockImage(name, image, static_cast<size_t>(length));
}

BlockImage MaskImage(const BlockImage& tile) {
    BlockImage mask(tile.size(), 0);
    if (tile.size() < 2) return mask;
    mask[0] = tile[0];
    mask[1] = tile[1];
    const size_t pixels = static_cast<size_t>(BlockWidth(tile)) * static_cast<size_t>(BlockHeight(tile));
    for (size_t i = 4; i < 4 + pixels; ++i) SetBlockByte(mask, i, BlockByte(tile, i) == 0 ? 255 : 0);
    return mask;
}

void MeasureOnSurround(const BlockImage& image, int& width, int& height) {
    const int w = BlockWidth(image), h = BlockHeight(image);
    width = w;
    height = h;
    if (w > SurroundWidth || h > SurroundHeight) return;
    // What the surround shows at column x and row y of the image: the image's pixel where the
    // image has one, 255 around it and where its data ends.
    const size_t bytes = image.size() * 2;
    const auto shown = [&](int x, int y) {
        const size_t at = 4 + static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        return x < w && y < h && at < bytes ? BlockByte(image, at) : 255;
    };
    int x = 1;
    while (x <= SurroundWidth && shown(x, 0) != 255) ++x;
    int y = 0;
    while (y <= SurroundHeight && shown(0, y) != 255) ++y;
    width = x;
    // A first pixel of colour 255 ends the column at once; the tile is then one pixel high
    // rather than none, which no view could show.
    height = std::max(1, y);
}

Parsed<SizedTile> ParseTileSize(ByteSpan bytes, size_t bufferWords) {
    Parsed<BlockImage> loaded = ParseBlockImage(bytes, BlockImage(bufferWords, 0));
    if (!loaded.Ok()) return Parsed<SizedTile>::Refused(loaded.Why);
    if (BlockWidth(loaded.Value) < 1 || BlockHeight(loaded.Value) < 1) return Parsed<SizedTile>::Refused(NoImage);
    int w = 0, h = 0;
    MeasureOnSurround(loaded.Value, w, h);
    return Parsed<SizedTile>::Of({std::move(loaded.Value), static_cast<int16_t>(w), static_cast<int16_t>(h)});
}

ReadStatus ProbeTileSize(const std::string& name, BlockImage& image, int16_t& width, int16_t& height,
                         size_t bufferWords) {
    SizedTile tile;
    if (!ReadBlockFile(name, bufferWords * 2, tile, [&](ByteSpan bytes) { return ParseTileSize(bytes, bufferWords); }))
        return ReadStatus::Failed;
    image = std::move(tile.Image);
    width = tile.Width;
    height = tile.Height;
    return ReadStatus::Ok;
}

Parsed<FontBitmap> ParseFontFile(ByteSpan bytes) {
    FontBitmap font{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), font.size()), font.begin());
    return Parsed<FontBitmap>::Of(font);
}

bool LoadFontFile(const std::string& name, FontBitmap& font) {
    BasicFile file;
    if (!OpenExistingBinary(file, name, FontBytes)) return false;
    return formats_detail::Deliver(ParseFontFile(file.HeldBytes()), font) == ReadStatus::Ok;
}

std::vector<uint8_t> FontFile(const FontBitmap& font) { return {font.begin(), font.end()}; }

bool SaveFontFile(const std::string& name, const FontBitmap& font) {
    // Written as a new file, so nothing of a longer old one survives after the 732 bytes.
    return WriteFile(name, FontFile(font));
}

}  // namespace moxil
