// Raster operations on the whole screen.
#include <benchmark/benchmark.h>

#include "platform/screen.h"

namespace moxil {
namespace {

// Paint from the middle of a cleared screen with a border colour that is nowhere: every pixel
// of the screen is filled.
void FullScreenFill(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ClearScreen(0);
        state.ResumeTiming();
        Paint(160, 100, 4, 15);
        benchmark::DoNotOptimize(ScreenPixels()[0]);
    }
    state.SetItemsProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(FullScreenFill)->Unit(benchmark::kMicrosecond);

// The same fill around a grid of small holes: many short spans and many seeds.
void FillAroundHoles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ClearScreen(0);
        for (int y = 5; y < ScreenHeight; y += 10)
            for (int x = 5; x < ScreenWidth; x += 10) Box(x, y, x + 2, y + 2, 15);
        state.ResumeTiming();
        Paint(0, 0, 4, 15);
        benchmark::DoNotOptimize(ScreenPixels()[0]);
    }
}
BENCHMARK(FillAroundHoles)->Unit(benchmark::kMicrosecond);

// A comb of thin walls open at alternate ends: the fill winds through the gaps in many short runs,
// where a fill that revisits pixels blows up.
void FillThroughAComb(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ClearScreen(0);
        for (int x = 2; x < ScreenWidth - 2; x += 2) Line(x, x % 4 ? 0 : 1, x, x % 4 ? 198 : 199, 5);
        state.ResumeTiming();
        Paint(1, 100, 9, 5);
        benchmark::DoNotOptimize(ScreenPixels()[0]);
    }
}
BENCHMARK(FillThroughAComb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace moxil
