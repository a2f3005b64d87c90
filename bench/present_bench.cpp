// The present path: one 320 x 200 frame converted through the palette and scaled into a 32-bit
// surface, as the window backend does it; and the backend's whole present on SDL's offscreen
// video driver (finding the change, drawing, handing the surface over).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/dac.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"

namespace moxil {
namespace {

std::vector<uint8_t> NoiseFrame() {
    std::vector<uint8_t> pixels(ScreenBytes);
    std::mt19937 random(7);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
    return pixels;
}

// The whole picture at the given multiple, pointer included.
void ConvertAndScale(benchmark::State& state) {
    // Square pixels at a whole scale, or the 4:3 picture at the same width.
    const int scale = static_cast<int>(state.range(0));
    const PixelShape shape = state.range(1) ? PixelShape::Tall : PixelShape::Square;
    const Size size = PictureAt(scale, shape);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.Width, size.Height, 32, SDL_PIXELFORMAT_XRGB8888);
    ResetDac();
    PresentColours colours;
    MapPresentColours(Dac(), surface->format, colours);
    const std::vector<uint8_t> pixels = NoiseFrame();
    const Frame frame{pixels.data(), &Dac(), true, 150, 90};
    const Letterbox box = FitPicture(surface->w, surface->h, shape);
    for (auto _ : state) {
        DrawPicture(frame, colours, box, static_cast<uint8_t*>(surface->pixels), surface->pitch);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(surface->h) * surface->pitch);
    SDL_FreeSurface(surface);
}
BENCHMARK(ConvertAndScale)
    ->Args({3, 0})->Args({2, 0})->Args({5, 0})->Args({3, 1})->Args({4, 1})->Args({5, 1})
    ->ArgNames({"scale", "tall"})->Unit(benchmark::kMicrosecond);

// A palette change maps all 256 entries again before the picture is drawn.
void MapPalette(benchmark::State& state) {
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_XRGB8888);
    ResetDac();
    PresentColours colours;
    for (auto _ : state) {
        MapPresentColours(Dac(), format, colours);
        benchmark::DoNotOptimize(colours.Palette[255]);
    }
    SDL_FreeFormat(format);
}
BENCHMARK(MapPalette)->Unit(benchmark::kMicrosecond);

// The backend's Present on a 960 x 600 offscreen window: frames that differ everywhere, and a
// pointer that moves over an unchanged picture.
void BackendPresent(benchmark::State& state) {
    const bool pointerOnly = state.range(0) == 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.Width = 960;
    options.Height = 600;
    std::unique_ptr<SdlBackend> window = SdlBackend::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    ResetDac();
    std::vector<uint8_t> a = NoiseFrame(), b = a;
    for (uint8_t& p : b) p = static_cast<uint8_t>(p + 1);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const uint8_t* pixels = pointerOnly || step % 2 ? a.data() : b.data();
        const Frame frame{pixels, &Dac(), true, 100 + step % 50, 80};
        window->Present(frame);
    }
}
BENCHMARK(BackendPresent)->Arg(0)->Arg(1)->ArgNames({"pointer_only"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace moxil
