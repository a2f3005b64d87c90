// LoadTileSet over a fuzzed tile directory: the first byte picks the tile size, the rest is split
// into files at each "|FILE|". Whatever the files hold, every image in the set is a whole block
// image no larger than the tile size, image 0 is the blank tile, and no file takes more than one
// number.
#include <string_view>
#include <vector>

#include "formats/block_files.h"
#include "fuzz_harness.h"
#include "map/map_state.h"
#include "map/map_view.h"
#include "map/tile_set.h"
#include "platform/files.h"
#include "shell/shared.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {

constexpr std::string_view Separator = "|FILE|";

std::vector<std::string_view> Files(std::string_view rest) {
    std::vector<std::string_view> files;
    for (size_t at = rest.find(Separator); at != std::string_view::npos && files.size() < 12;) {
        const size_t start = at + Separator.size(), next = rest.find(Separator, start);
        files.push_back(rest.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
        at = next;
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int tileSize = 1 + data[0] % MaxMapTileSize;
    const std::vector<std::string_view> files =
        Files(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (files.empty()) return 0;  // an empty listing waits on its message box

    const std::filesystem::path dir = ScratchDirectory() / "tiles";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = (dir / (std::string(1, static_cast<char>('a' + i)) + ".til")).string();
        WriteInput(name, reinterpret_cast<const uint8_t*>(files[i].data()), files[i].size());
    }
    Errors = 0;
    // The tiles are listed from the current directory; libFuzzer's own files are not.
    const std::filesystem::path start = std::filesystem::current_path();
    ChangeDirectory(dir.string());

    ResetMapEditor();
    Shared.TileWidth = Shared.TileHeight = static_cast<int16_t>(tileSize);
    Map.SizeMapToView = true;
    SetupMapView();
    Check(LoadTileSet("*.til"), "a listing with files is loaded");
    Check(Map.TileCount >= 0 && static_cast<size_t>(Map.TileCount) <= files.size(), "at most one number a file");
    Check(Map.TileSet.size() == static_cast<size_t>(Map.TileCount) + 1, "images 0..TileCount");
    Check(BlockWidth(Map.TileSet[0]) == tileSize && BlockHeight(Map.TileSet[0]) == tileSize, "the blank tile");
    for (const BlockImage& image : Map.TileSet) {
        const int w = BlockWidth(image), h = BlockHeight(image);
        Check(w >= 1 && h >= 1 && w <= tileSize && h <= tileSize, "a tile within the tile size");
        Check(static_cast<int>(image.size()) >= BlockImageWords(w, h), "a whole block image");
    }
    DrawMapView();
    std::filesystem::current_path(start);
    return 0;
}
