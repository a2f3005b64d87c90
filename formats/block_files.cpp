// Block-save files holding block images, the interface pictures and font files.
#include "formats/block_files.h"

#include <algorithm>
#include <vector>

#include "formats/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil {
namespace {

using formats_detail::FailWatch;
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

// BlockLoad itself opens for binary access, which would report a missing file as a bad file
// mode; opening for reading first gives the missing file its own error.
std::vector<uint8_t> LoadExisting(const std::string& name, size_t maxLength, bool& ok) {
    ok = false;
    {
        BasicFile probe;
        if (!probe.Open(name, FileMode::Input, 0)) return {};
    }
    const FailWatch watch;
    std::vector<uint8_t> data = BlockLoad(name, maxLength);
    ok = !watch.Failed();
    return data;
}

}  // namespace

int BlockWidth(const BlockImage& image) { return image.size() < 2 ? 0 : static_cast<uint16_t>(image[0]) / 8; }
int BlockHeight(const BlockImage& image) { return image.size() < 2 ? 0 : static_cast<uint16_t>(image[1]); }

bool LoadBlockImage(const std::string& name, BlockImage& into) {
    bool ok = false;
    const std::vector<uint8_t> data = LoadExisting(name, into.size() * 2, ok);
    if (!ok) return false;
    if (!HoldsBlockImage(data, data.size())) {
        RaiseError(RunError::IllegalFunctionCall);
        return false;
    }
    for (size_t i = 0; i < data.size(); ++i) SetBlockByte(into, i, data[i]);
    return true;
}

bool LoadWallpaperTile(const std::string& name, BlockImage& into) {
    bool ok = false;
    const std::vector<uint8_t> data = LoadExisting(name, BlockSaveMaxData, ok);
    if (!ok) return false;
    const size_t used = std::min(data.size(), WallpaperImageBytes);
    if (!HoldsBlockImage(data, used)) {
        RaiseError(RunError::IllegalFunctionCall);
        return false;
    }
    BlockImage image((WallpaperImageBytes + 1) / 2, 0);
    for (size_t i = 0; i < used; ++i) SetBlockByte(image, i, data[i]);
    into = std::move(image);
    return true;
}

bool ReadScreenPicture(const std::string& name, std::vector<uint8_t>& bytes) {
    bool ok = false;
    std::vector<uint8_t> data = LoadExisting(name, ScreenBytes, ok);
    if (!ok) return false;
    bytes = std::move(data);
    return true;
}

bool SaveBlockImage(const std::string& name, const BlockImage& image, size_t dataLength) {
    if (dataLength > BlockSaveMaxData) {
        RaiseError(RunError::IllegalFunctionCall);
        return false;
    }
    std::vector<uint8_t> data(dataLength);
    for (size_t i = 0; i < dataLength; ++i) data[i] = BlockByte(image, i);
    const FailWatch watch;
    BlockSave(name, data.data(), data.size());
    return !watch.Failed();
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

ReadStatus ProbeTileSize(const std::string& name, BlockImage& image, int16_t& width, int16_t& height,
                         size_t bufferWords) {
    BlockImage loaded(bufferWords, 0);
    if (!LoadBlockImage(name, loaded)) return ReadStatus::Failed;
    if (BlockWidth(loaded) < 1 || BlockHeight(loaded) < 1) {
        RaiseError(RunError::IllegalFunctionCall);
        return ReadStatus::Failed;
    }
    int w = 0, h = 0;
    MeasureOnSurround(loaded, w, h);
    image = std::move(loaded);
    width = static_cast<int16_t>(w);
    height = static_cast<int16_t>(h);
    return ReadStatus::Ok;
}

bool LoadFontFile(const std::string& name, FontBitmap& font) {
    BasicFile file;
    if (!OpenExistingBinary(file, name, FontBytes)) return false;
    const FailWatch watch;
    FontBitmap read{};
    const auto held = static_cast<size_t>(std::max(0L, file.Length()));
    file.Get(1, read.data(), std::min(held, read.size()));
    file.Close();
    if (watch.Failed()) return false;
    font = read;
    return true;
}

bool SaveFontFile(const std::string& name, const FontBitmap& font) {
    // Written as a new file, so nothing of a longer old one survives after the 732 bytes.
    const FailWatch watch;
    BasicFile file;
    if (!file.Open(name, FileMode::Output)) return false;
    file.Print(std::string(font.begin(), font.end()));
    file.Close();
    return !watch.Failed();
}

}  // namespace moxil
