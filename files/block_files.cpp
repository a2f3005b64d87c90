// Block-save files holding block images, the interface pictures and font files.
#include "files/block_files.h"

#include <algorithm>
#include <vector>

#include "files/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil {
namespace {

using files_detail::FailWatch;
using files_detail::OpenExistingBinary;

constexpr size_t BlockSaveMaxData = 0xFFFF;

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
        if (!probe.Open(name, FileMode::Input)) return {};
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

bool LoadScreenPicture(const std::string& name) {
    bool ok = false;
    const std::vector<uint8_t> data = LoadExisting(name, ScreenBytes, ok);
    if (!ok) return false;
    std::copy(data.begin(), data.end(), ScreenMemory());
    return true;
}

void SaveBlockImage(const std::string& name, const BlockImage& image, size_t dataLength) {
    if (dataLength > BlockSaveMaxData) {
        RaiseError(RunError::IllegalFunctionCall);
        return;
    }
    std::vector<uint8_t> data(dataLength);
    for (size_t i = 0; i < dataLength; ++i) data[i] = BlockByte(image, i);
    BlockSave(name, data.data(), data.size());
}

void SaveTileFile(const std::string& name, const BlockImage& image) {
    const long width = BlockWidth(image), height = BlockHeight(image);
    const long length = width * height + TileFileExtra;
    if (width < 1 || height < 1 || length > static_cast<long>(BlockSaveMaxData)) {
        RaiseError(RunError::IllegalFunctionCall);
        return;
    }
    SaveBlockImage(name, image, static_cast<size_t>(length));
}

bool LoadFontFile(const std::string& name, FontBitmap& font) {
    BasicFile file;
    if (!OpenExistingBinary(file, name)) return false;
    const FailWatch watch;
    FontBitmap read{};
    const auto held = static_cast<size_t>(std::max(0L, file.Length()));
    file.Get(1, read.data(), std::min(held, read.size()));
    file.Close();
    if (watch.Failed()) return false;
    font = read;
    return true;
}

void SaveFontFile(const std::string& name, const FontBitmap& font) {
    // Written as a new file, so nothing of a longer old one survives after the 732 bytes.
    BasicFile file;
    if (!file.Open(name, FileMode::Output)) return;
    file.Print(std::string(font.begin(), font.end()));
    file.Close();
}

}  // namespace moxil
