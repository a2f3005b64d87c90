// A window backend for tests, on SDL's offscreen video driver unless another is asked for, with
// helpers that push events into SDL's queue and read the window surface back.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"

namespace moxil::testing {

inline void UseOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

class SdlWindowFixture : public ::testing::Test {
protected:
    // Opens the window on SDL's offscreen driver, or on `driver` when given.
    void Open(WindowOptions options, const char* driver = "offscreen") {
        setenv("SDL_VIDEODRIVER", driver, 1);
        std::string error;
        Window = SdlBackend::Open(options, error);
        ASSERT_TRUE(Window) << error;
        InstallBackend(Window.get());
        ResetPlatform();
    }
    void TearDown() override {
        InstallBackend(nullptr);
        Window.reset();
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void PushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        Push(e);
    }
    static void PushText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        Push(e);
    }
    static void PushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    static void PushButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }

    // Everything the pushed events put into the key buffer, read the way the suite reads it.
    std::vector<std::string> Keys() {
        Window->Pump(PollKind::Key);
        std::vector<std::string> keys;
        while (KeyWaiting()) keys.push_back(InKey());
        return keys;
    }

    uint32_t WindowPixel(int x, int y) const {
        SDL_Surface* s = SDL_GetWindowSurface(Window->Window());
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }
    uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) const {
        return SDL_MapRGB(SDL_GetWindowSurface(Window->Window())->format, r, g, b);
    }
    // The colour at the centre of a screen pixel's block in the window.
    uint32_t ScreenPixelInWindow(int x, int y) const {
        const Letterbox box = Window->Layout();
        return WindowPixel(box.WindowX(x), box.WindowY(y));
    }

    std::unique_ptr<SdlBackend> Window;
};

}  // namespace moxil::testing
