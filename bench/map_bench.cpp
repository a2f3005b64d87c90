// Terrano's hot paths: drawing a full view of the map at tile sizes 8 and 16, and loading a tile
// set of 1,000 block-save tiles from a directory (time, and the memory the set holds).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "map/map_state.h"
#include "map/map_view.h"
#include "map/tile_set.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/shared.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;

std::string Word(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// A block-save tile of size x size pixels as the tile editor saves it.
std::string TileFile(int size, int colour) {
    std::string data = Word(size * 8) + Word(size) + std::string(static_cast<size_t>(size * size), static_cast<char>(colour));
    data += std::string(96, '\0');
    return "\xFD" + Word(0xA000) + Word(0) + Word(static_cast<int>(data.size())) + data;
}

// A tile directory of `count` tiles in the system's temporary directory, removed afterwards.
class TileDirectory {
public:
    TileDirectory(int count, int size) : Path(fs::temp_directory_path() / ("moxil-bench-" + std::to_string(count))) {
        fs::create_directories(Path);
        for (int n = 1; n <= count; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "t%04d.til", n);
            std::ofstream(Path / name, std::ios::binary) << TileFile(size, n % 250);
        }
    }
    ~TileDirectory() { fs::remove_all(Path); }
    fs::path Path;
};

// The view laid out for `size`, with a map the view's size and `tiles` tiles loaded.
void SetUpView(int size) {
    ResetMapEditor();
    Shared.TileWidth = Shared.TileHeight = static_cast<int16_t>(size);
    Map.SizeMapToView = true;
    SetupMapView();
    Map.SizeMapToView = false;
}

void DrawFullView(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const TileDirectory dir(15, size);
    const fs::path start = fs::current_path();
    fs::current_path(dir.Path);
    SetUpView(size);
    LoadTileSet("*.til");
    fs::current_path(start);
    for (size_t i = 0; i < Map.MapCells.size(); ++i) Map.MapCells[i] = static_cast<int16_t>(i % 16);
    for (auto _ : state) {
        DrawMapView();
        benchmark::DoNotOptimize(ScreenPixels()[ScreenWidth * 20 + 20]);
    }
    state.counters["cells"] = Map.ViewCols * Map.ViewRows;
}
BENCHMARK(DrawFullView)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

void LoadThousandTiles(benchmark::State& state) {
    const TileDirectory dir(1000, 16);
    const fs::path start = fs::current_path();
    fs::current_path(dir.Path);
    for (auto _ : state) {
        SetUpView(16);
        benchmark::DoNotOptimize(LoadTileSet("*.til"));
    }
    size_t bytes = 0;
    for (const BlockImage& image : Map.TileSet) bytes += image.capacity() * sizeof(int16_t);
    fs::current_path(start);
    state.counters["tiles"] = Map.TileCount;
    state.counters["set_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(LoadThousandTiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moxil
