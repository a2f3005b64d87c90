// Clock and random numbers on top of the backend's time.
#include "platform/clock.h"

#include <cstdint>

#include "platform/backend.h"
#include "platform/system.h"

namespace moxil {
namespace {
// A 24-bit linear congruential generator in the manner of the era's BASIC: small, fast and
// repeatable from a seed.
constexpr uint32_t DefaultSeed = 0x50000;
uint32_t Seed = DefaultSeed;
}  // namespace

float Timer() {
    YieldPoint(PollKind::Clock);
    const float now = static_cast<float>(CurrentBackend().Now());
    ClockRead(now);
    return now;
}

void Pause(double seconds) {
    if (seconds <= 0) return;
    WaitPoint(seconds);
}

void IdleLoop(long turns) {
    // A counted loop's speed depended on the machine; 0.25 ms per thousand turns keeps a
    // zooming box visible and a 20,001-turn pause near 5 ms.
    WaitPoint(static_cast<double>(turns) * 0.25e-6);
}

float Rnd() {
    Seed = (Seed * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(Seed) / static_cast<float>(1u << 24);
}

void Randomize(double seed) { Seed = static_cast<uint32_t>(static_cast<int64_t>(seed * 65536.0)) & 0xFFFFFFu; }
void ResetRandom() { Seed = DefaultSeed; }

}  // namespace moxil
