// The window backend: the suite in a resizable SDL2 window. Frames are converted through the
// palette and scaled on the CPU straight into the window surface; input events become mouse
// driver motion, button masks and keys in the key buffer.
#pragma once
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/sdl/display_connection.h"

namespace moxil {

// The colours a present writes: the 256 palette entries and the pointer's outline and fill,
// each already in the target's 32-bit pixel format.
struct PresentColours {
    std::array<uint32_t, 256> Palette{};
    uint32_t Outline = 0, Fill = 0;
};

// Widens the 6-bit palette to 8 bits and maps it, with a black outline and white fill for the
// pointer, into `format`.
void MapPresentColours(const DacPalette& palette, const SDL_PixelFormat* format, PresentColours& out);

// A part of the screen, in screen pixels, half-open: columns X0..X1-1, rows Y0..Y1-1.
struct ScreenArea {
    int X0 = 0, Y0 = 0, X1 = ScreenWidth, Y1 = ScreenHeight;
};

// Converts `area` of the frame (and the pointer over it, when visible) and writes it scaled by
// `scale` with nearest-neighbour into 32-bit pixels. `picture` is the target pixel of screen
// pixel (0, 0); `pitch` is bytes per target row.
void DrawPicture(const Frame& frame, const PresentColours& colours, int scale, uint8_t* picture,
                 int pitch, ScreenArea area = {});

// Where the picture sits in a window: the largest integer scale that fits, centred, with black
// bars around it.
struct Letterbox {
    int Scale = 1, OffsetX = 0, OffsetY = 0;
};
Letterbox FitPicture(int windowWidth, int windowHeight);

struct WindowOptions {
    // Window size in pixels; 0 picks the largest integer scale of the picture that fits the
    // desktop's usable area.
    int Width = 0, Height = 0;
    // The pointer follows the driver's set position only while it is over the window. Video
    // drivers without a desktop never give a window the pointer; tests set this to warp anyway.
    bool WarpWithoutFocus = false;
};

class SdlBackend final : public Backend {
public:
    // Starts SDL's video and opens the window. Returns null (and a message in `error`) when no
    // window can be had.
    static std::unique_ptr<SdlBackend> Open(const WindowOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Pump(PollKind kind) override;
    double Now() override;
    void WaitFor(double seconds) override;
    void Present(const Frame& frame) override;
    double PresentInterval() const override { return Interval; }
    void WarpPointer(int driverX, int driverY) override;
    void HoldFatalText() override;

    SDL_Window* Window() const { return Win; }
    Letterbox Layout() const;

private:
    SdlBackend() = default;
    void HandleEvent(const SDL_Event& event);
    void HandleKeyDown(const SDL_KeyboardEvent& key);
    void HandleText(const char* text, bool repeat);
    void HandleMotion(int windowX, int windowY);
    void ToggleFullScreen();
    void ReadRefreshRate();
    // Waits up to `ms` (-1: no limit) for something to read from the window system; true
    // when events may have come.
    bool WaitForDisplay(int ms);
    // Draws the stored frame (or the changed part of it) into the window surface and shows it.
    void Redraw(bool whole);

    SDL_Window* Win = nullptr;
    WindowOptions Options;
    double Interval = 1.0 / 60;

    // The last frame presented, kept for redraws after a resize and to find what changed.
    std::array<uint8_t, ScreenBytes> Shown{};
    DacPalette ShownPalette{};
    bool ShownPointer = false;
    int ShownPointerX = 0, ShownPointerY = 0;
    bool HaveFrame = false;
    bool SurfaceStale = true;  // size changed or never drawn: bars and picture drawn afresh
    ScreenArea Dirty;          // part of the picture to draw at the next Redraw(false)
    PresentColours Colours;
    uint32_t ColoursFormat = 0;

    // Surfaces that are not 32-bit get their picture through a 32-bit shadow and a blit.
    SDL_Surface* Shadow = nullptr;

    // When SDL last read the display connection.
    std::chrono::steady_clock::time_point LastRead;
    // The X connection, waited on directly (Fd -1 when the window is not on X).
    DisplayConnection Connection;
    int Buttons = 0;
    // A keypad digit was delivered from its key-down; the text event SDL may send for the same
    // key press comes right after it and must not deliver the digit twice.
    char KeypadEcho = 0;
    // The last key-down was an auto-repeat: so is the text event that follows it.
    bool TextRepeats = false;
    bool Visible = false;  // shown once the first frame is drawn
    // The motion event that SDL sends for our own warp lands on this window pixel.
    bool WarpEchoPending = false;
    int WarpEchoX = 0, WarpEchoY = 0;

    // Now(): the local time of day of the current wall-clock second.
    long long NowSecond = -1;
    double NowSecondOfDay = 0;
};

// Opens the window, installs its backend, runs `program` from the platform's start state and
// returns the run's exit status (0 when the program returns or the window is closed).
int RunInWindow(void (*program)());

}  // namespace moxil
