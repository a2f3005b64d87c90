// What a save pays for lasting through a power cut: the suite's save routine (the new file
// flushed before its rename, the directory after) against the same write and rename unflushed,
// for a tile, a palette and a whole screen. Files go into the current directory, so run it on
// the disk to be measured.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/files.h"

namespace {

using moxil::SaveWholeFile;

// Tile (16 x 16 block save), text palette, whole-screen picture.
constexpr int Sizes[] = {363, 2378, 64007};

void BM_SaveFlushed(benchmark::State& state) {
    const std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)), 7);
    for (auto _ : state)
        if (SaveWholeFile("bench-save.til", bytes)) state.SkipWithError("the save failed");
    std::filesystem::remove("bench-save.til");
}

// The write and rename alone, as the save did before it flushed.
void BM_SaveUnflushed(benchmark::State& state) {
    const std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)), 7);
    for (auto _ : state) {
        const int fd = ::open(".bench-save.til.saving", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0 ||
            std::rename(".bench-save.til.saving", "bench-save.til") != 0)
            state.SkipWithError("the write failed");
    }
    std::filesystem::remove("bench-save.til");
}

void TheSizes(benchmark::internal::Benchmark* b) {
    for (const int size : Sizes) b->Arg(size);
    b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_SaveFlushed)->Apply(TheSizes);
BENCHMARK(BM_SaveUnflushed)->Apply(TheSizes);
