// A window backend for tests, on SDL's offscreen video driver unless another is asked for, with
// helpers that push events into SDL's queue and read back what the window shows: from the X
// server on X, from SDL's window surface elsewhere.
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
#include "support/x11_read.h"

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
        OnX = std::string(driver) == "x11";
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

    // The colour the window shows at window pixel (x, y), as 0xRRGGBB.
    uint32_t WindowPixel(int x, int y) const {
        if (OnX) return ReadXPixel(Window->Window(), x, y);
        SDL_Surface* s = SDL_GetWindowSurface(Window->Window());
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
        return Rgb(r, g, b);
    }
    static uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t{r} << 16 | uint32_t{g} << 8 | b; }
    // The colour at the centre of a screen pixel's block in the window.
    uint32_t ScreenPixelInWindow(int x, int y) const {
        const Letterbox box = Window->Layout();
        return WindowPixel(box.WindowX(x), box.WindowY(y));
    }

    std::unique_ptr<SdlBackend> Window;
    bool OnX = false;
};

}  // namespace moxil::testing
