// The history at the largest sizes: one step (recorded, then back and forward again) of a 61 x 61
// tile with its other page, of the 732-byte font and of a 32,768-cell map, each changed in every
// byte (the worst case) or in one place (the usual one); Pixova's and Terrano's whole Ctrl+Z with
// the redraw of the canvas or the view; a pass of the main loop that changed nothing; and the memory of all three histories filled to their
// limits with the largest steps, as the histories count it and as the heap sees it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>
#include <string>

#include "draw/editor_screen.h"
#include "draw/tile_history.h"
#include "draw/tile_state.h"
#include "font/font_history.h"
#include "font/font_state.h"
#include "map/map_history.h"
#include "map/map_state.h"
#include "map/map_view.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/shared.h"

namespace moxil {
namespace {

constexpr size_t TileState = 16 + 61 * 61 + 2 * 1863;  // header, the tile, the other page's words
constexpr size_t FontState = 732;
constexpr size_t MapState = 6 + 2 * 32768;

StateBytes Noise(size_t n, std::mt19937& random) {
    StateBytes s(n);
    for (uint8_t& b : s) b = static_cast<uint8_t>(random());
    return s;
}

// Args: the state's size, and 1 for every byte changed or 0 for one byte.
void OneStep(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const bool everyByte = state.range(1) != 0;
    std::mt19937 random(1);
    StepHistory history({1024, 64u << 20});
    StateBytes a = Noise(size, random), b = everyByte ? Noise(size, random) : a;
    if (!everyByte) b[size / 2] ^= 0x5A;
    history.Start(a);
    int tag = 0;
    for (auto _ : state) {
        history.Record(b);
        benchmark::DoNotOptimize(history.StepBack(tag).data());
        benchmark::DoNotOptimize(history.StepForward(tag).data());
        history.Record(a);  // the next round starts from a again, one step further on
    }
    state.counters["step bytes"] = benchmark::Counter(static_cast<double>(history.StepBytes()) /
                                                      static_cast<double>(history.StepCount()));
}
BENCHMARK(OneStep)
    ->ArgNames({"state", "every_byte"})
    ->Args({TileState, 1})->Args({TileState, 0})
    ->Args({FontState, 1})->Args({FontState, 0})
    ->Args({MapState, 1})->Args({MapState, 0})
    ->Unit(benchmark::kMicrosecond);

// Pixova's Ctrl+Z on a 61 x 61 tile whose every pixel changed: the step recorded at the top of
// the pass, then taken back, the grid drawn and every cell repainted.
void PixovaCtrlZ(benchmark::State& state) {
    ResetShared();
    ResetTileEditor();
    ClearScreen(16);
    Shared.TileWidth = Shared.TileHeight = 61;
    DrawGrid();
    Tile.OtherWidth = Tile.OtherHeight = 61;
    Tile.OtherImage.assign(static_cast<size_t>(BlockImageWords(61, 61)), 7);
    std::mt19937 random(2);
    auto paint = [&] {
        for (int j = 1; j <= 61; ++j)
            for (int i = 1; i <= 61; ++i) PSet(Tile.PreviewX + i, 13 + j, static_cast<int>(random() % 200) + 30);
    };
    paint();
    RepaintGrid();
    StartTileHistory();
    for (auto _ : state) {
        state.PauseTiming();
        paint();
        state.ResumeTiming();
        NoteTileChange();
        TileHistoryKey(CtrlZ);
    }
}
BENCHMARK(PixovaCtrlZ)->Unit(benchmark::kMillisecond);

// Terrano's Ctrl+Z on a 256 x 128 map (32,768 cells) whose every cell changed, at tile size 16:
// the step recorded, taken back and the view drawn again.
void TerranoCtrlZ(benchmark::State& state) {
    ResetShared();
    ResetMapEditor();
    ClearScreen(0);
    Shared.TileWidth = Shared.TileHeight = 16;
    for (int n = 0; n <= 15; ++n) {
        BlockImage tile(static_cast<size_t>(BlockImageWords(16, 16)), 0);
        tile[0] = 16 * 8;
        tile[1] = 16;
        for (size_t k = 0; k < 256; ++k) SetBlockByte(tile, 4 + k, static_cast<uint8_t>(100 + n));
        Map.TileSet.push_back(tile);
    }
    Map.TileCount = 15;
    SetupMapView();
    ClearMap(256, 128);
    std::mt19937 random(3);
    StartMapHistory();
    for (auto _ : state) {
        state.PauseTiming();
        for (int16_t& v : Map.MapCells) v = static_cast<int16_t>(random() % 16);
        state.ResumeTiming();
        NoteMapChange();
        MapHistoryKey(CtrlZ);
    }
}
BENCHMARK(TerranoCtrlZ)->Unit(benchmark::kMillisecond);

// What every pass of the main loop pays when nothing changed: the state taken and compared.
void PassWithoutChange(benchmark::State& state) {
    const bool map = state.range(0) != 0;
    ResetShared();
    ResetTileEditor();
    ResetMapEditor();
    ClearScreen(16);
    Shared.TileWidth = Shared.TileHeight = 61;
    DrawGrid();
    ClearMap(256, 128);
    if (map) StartMapHistory();
    else StartTileHistory();
    for (auto _ : state) {
        if (map) NoteMapChange();
        else NoteTileChange();
    }
}
BENCHMARK(PassWithoutChange)->ArgName("map")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

size_t HeapInUse() { return mallinfo2().uordblks; }

// Each history given 1,100 steps of the largest kind (every byte new); what it keeps at its
// limit, and the heap's growth for all three together.
void HistoriesAtTheirLimits(benchmark::State& state) {
    for (auto _ : state) {
        std::mt19937 random(4);
        const size_t before = HeapInUse();
        StepHistory tile(TileHistoryLimits), font(FontHistoryLimits), map(MapHistoryLimits);
        tile.Start(Noise(TileState, random));
        font.Start(Noise(FontState, random));
        map.Start(Noise(MapState, random));
        for (int k = 0; k < 1100; ++k) {
            tile.Record(Noise(TileState, random));
            font.Record(Noise(FontState, random));
            map.Record(Noise(MapState, random));
        }
        const size_t heap = HeapInUse() - before;
        const double mb = 1 << 20;
        state.counters["tile steps"] = static_cast<double>(tile.StepCount());
        state.counters["font steps"] = static_cast<double>(font.StepCount());
        state.counters["map steps"] = static_cast<double>(map.StepCount());
        state.counters["tile MB"] = static_cast<double>(tile.MemoryBytes()) / mb;
        state.counters["font MB"] = static_cast<double>(font.MemoryBytes()) / mb;
        state.counters["map MB"] = static_cast<double>(map.MemoryBytes()) / mb;
        state.counters["all MB"] = static_cast<double>(tile.MemoryBytes() + font.MemoryBytes() + map.MemoryBytes()) / mb;
        state.counters["heap MB"] = static_cast<double>(heap) / mb;
    }
}
BENCHMARK(HistoriesAtTheirLimits)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moxil
