// Pixova's Fill on the largest tile (one flood fill of the canvas per cell) and a directory
// listing of 40,000 files, as the browser and the file dialog ask for them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "draw/editor_screen.h"
#include "draw/paint_tools.h"
#include "draw/tile_state.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/shared.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;

// Fill with the left button on a 60 x 60 tile's canvas: the preview filled, then every cell of
// the grid flood-filled in its new colour.
void FillLargestTile(benchmark::State& state) {
    ResetShared();
    ResetTileEditor();
    ClearScreen(16);
    Shared.TileWidth = Shared.TileHeight = 60;
    DrawGrid();
    Shared.MouseButtons = 1;
    // Two colours in turn, neither the grid's: a cell in the grid's colour would stop its fill.
    int colour = 0;
    for (auto _ : state) {
        Tile.LeftColour = static_cast<int16_t>(1 + colour++ % 2);
        FillTile();
        benchmark::DoNotOptimize(ScreenPixels()[ScreenWidth * 20 + 20]);
    }
}
BENCHMARK(FillLargestTile)->Unit(benchmark::kMillisecond);

// A directory of 40,000 empty files with mixed-case names, removed afterwards.
class ManyFiles {
public:
    ManyFiles() : Path(fs::temp_directory_path() / "moxil-bench-listing") {
        fs::remove_all(Path);
        fs::create_directories(Path);
        for (int n = 0; n < 40000; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, n % 2 ? "Tile_%05d.til" : "tile%05d.TIL", (n * 7919) % 40000);
            std::ofstream(Path / name);
        }
    }
    ~ManyFiles() { fs::remove_all(Path); }
    fs::path Path;
};

void ListFortyThousandFiles(benchmark::State& state) {
    const ManyFiles dir;
    for (auto _ : state) benchmark::DoNotOptimize(ListFiles(dir.Path.string(), "*.til"));
}
BENCHMARK(ListFortyThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moxil
