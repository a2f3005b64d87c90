// A status read for tests of the window backend that returns even when nothing changed: if the
// read is still waiting after a fifth of a second, a motion of the pointer to where it already is
// wakes it, so that a fault shows as a failure, not a hang.
#pragma once
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/mouse.h"
#include "platform/sdl/sdl_backend.h"

namespace moxil::testing {

inline MouseStatus ReadNudged(const SdlBackend& window) {
    using namespace std::chrono_literals;
    const MouseStatus at = MousePeek();
    const Letterbox box = window.Layout();
    SDL_Event nudge{};
    nudge.type = SDL_MOUSEMOTION;
    nudge.motion.x = box.WindowX(at.X / 2);
    nudge.motion.y = box.WindowY(at.Y);
    std::atomic<bool> done{false};
    std::thread nudger([&] {
        const auto until = std::chrono::steady_clock::now() + 200ms;
        while (!done && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
        while (!done) {
            SDL_Event event = nudge;
            SDL_PushEvent(&event);
            std::this_thread::sleep_for(20ms);
        }
    });
    const MouseStatus m = MouseReadStatus();
    done = true;
    nudger.join();
    return m;
}

}  // namespace moxil::testing
