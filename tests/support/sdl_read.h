// A status read for tests of the window backend that returns even when nothing changed: if the
// read is still waiting after a fifth of a second, an event of no meaning wakes it, so that a
// fault shows as a failure, not a hang.
#pragma once
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/mouse.h"

namespace moxil::testing {

inline MouseStatus ReadNudged() {
    using namespace std::chrono_literals;
    std::atomic<bool> done{false};
    std::thread nudger([&] {
        const auto until = std::chrono::steady_clock::now() + 200ms;
        while (!done && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
        while (!done) {
            SDL_Event nudge{};
            nudge.type = SDL_USEREVENT;
            SDL_PushEvent(&nudge);
            std::this_thread::sleep_for(20ms);
        }
    });
    const MouseStatus m = MouseReadStatus();
    done = true;
    nudger.join();
    return m;
}

}  // namespace moxil::testing
