// The window backend: the suite in a resizable SDL2 window. Frames are converted through the
// palette and scaled on the CPU, on X through a band of shared memory, elsewhere into the window
// surface; input events become mouse driver motion, button masks and keys in the key buffer.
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
#include "platform/sdl/picture_drawing.h"
#include "platform/sdl/window_geometry.h"
#include "platform/sdl/x11_band.h"

namespace moxil {

struct WindowOptions {
    // Window size in pixels; 0 picks the largest whole multiple of the picture that fits the
    // desktop's usable area, the window's frame included.
    int Width = 0, Height = 0;
    // The pointer follows the driver's set position only while it is over the window. Video
    // drivers without a desktop never give a window the pointer; tests set this to warp anyway.
    bool WarpWithoutFocus = false;
    // The picture's shape at the start; F11 switches it.
    PixelShape Shape = PixelShape::Tall;
    // Where F12 writes screenshots; empty: the current directory when the run starts.
    std::string ShotDir;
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
    void ShowTitle(const std::string& title) override;

    SDL_Window* Window() const { return Win; }
    Letterbox Layout() const;
    PixelShape Shape() const { return Options.Shape; }
    // The title as set by the program, before any passing note (a screenshot's name).
    const std::string& Title() const { return ProgramTitle; }

private:
    friend int RunInWindow(SdlBackend& window, void (*program)());
    SdlBackend() = default;
    void HandleEvent(const SDL_Event& event);
    void HandleKeyDown(const SDL_KeyboardEvent& key);
    void HandleText(const char* text, bool repeat);
    void HandleMotion(int windowX, int windowY);
    void ToggleFullScreen();
    void ToggleShape();
    void KeepWholePicture();
    void TakeScreenshot();
    // The host's cursor shows over the bars and hides over the picture, where the suite draws
    // its own.
    void ShowCursorFor(int windowX, int windowY);
    void UpdateCursor();
    // Shrinks a new window whose frame would reach past the usable desktop, once the window
    // manager has told the frame.
    void FitFrameToDesktop();
    void ShowNote(const std::string& note);
    void ReadRefreshRate();
    // Waits up to `ms` (-1: no limit) for something to read from the window system; true
    // when events may have come.
    bool WaitForDisplay(int ms);
    // Draws the stored frame (or the changed part of it) into the window and shows it.
    void Redraw(bool whole);
    void RedrawBand();
    // What a redraw of a window of the given size draws: the picture's place, whether the window
    // is drawn whole (bars included), and the part of the picture. Takes Dirty and SurfaceStale;
    // false when there is nothing to draw.
    struct RedrawPart {
        Letterbox Box;
        bool Whole = false;
        ScreenArea Area;
    };
    bool TakeRedraw(int width, int height, RedrawPart& part);
    // The palette's colours in the pixel format `format` (an SDL_PIXELFORMAT_ value).
    void UseColoursOf(uint32_t format);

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

    // On X: the band the picture is sent through (null: the window surface is drawn into).
    std::unique_ptr<X11Band> Band;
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

    // A close is acted on once the events before it are delivered.
    bool CloseAsked = false;
    SDL_Rect Usable{0, 0, 0, 0};
    std::chrono::steady_clock::time_point FrameFitUntil{};  // zero: the start size is settled
    bool CursorShown = true;
    std::string ProgramTitle = "Moxil";
    // A note in the title goes after a while; its timer sends NoteOverEvent.
    Uint32 NoteOverEvent = 0;
    SDL_TimerID NoteTimer = 0;

    // Now(): the local time of day of the current wall-clock second.
    long long NowSecond = -1;
    double NowSecondOfDay = 0;
};

// Installs the window's backend, runs `program` from the platform's start state and returns the
// run's exit status (0 when the program returns or the window is closed). Screenshots go to the
// directory the run starts in unless the options named one.
int RunInWindow(SdlBackend& window, void (*program)());
// The same in a window it opens first (status 1, and a line on stderr, when it cannot).
int RunInWindow(void (*program)(), const WindowOptions& options = {});

}  // namespace moxil
