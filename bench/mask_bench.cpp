// The file mask matcher over a name with a 250-letter extension, for a growing number of stars:
// the time must grow with the mask's length, never with the number of ways the stars can split.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/files.h"

namespace moxil {
namespace {

void ManyStarsOverALongExtension(benchmark::State& state) {
    const std::string name = "a." + std::string(250, 'x');
    const std::string mask = "*." + std::string(static_cast<size_t>(state.range(0)), '*') + "b";
    for (auto _ : state) benchmark::DoNotOptimize(MatchMask(name, mask));
    state.SetLabel(std::to_string(state.range(0)) + " stars");
}
BENCHMARK(ManyStarsOverALongExtension)->Arg(1)->Arg(3)->Arg(5)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// Stars between letters that almost match: "*x*x*...*y" keeps returning to the last star.
void AlmostMatchingLetters(benchmark::State& state) {
    const std::string name = "a." + std::string(250, 'x');
    std::string mask = "*.";
    for (int i = 0; i < state.range(0); ++i) mask += "*x";
    mask += "*y";
    for (auto _ : state) benchmark::DoNotOptimize(MatchMask(name, mask));
}
BENCHMARK(AlmostMatchingLetters)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace moxil
