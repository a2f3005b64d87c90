// The page backend: the suite in a browser tab, built with Emscripten. The page's half of it
// (platform/web/page_host.js) queues pointer, key and size events and draws into a canvas; this
// half takes the events into the mouse driver and key buffer and waits, through Asyncify, for the
// next event or the next moment the program could see a change, so an idle suite runs no code.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/sdl/window_geometry.h"
#include "platform/wait_account.h"

namespace moxil {

class WebBackend final : public Backend {
public:
    WebBackend();
    void Pump(PollKind kind) override;
    double Now() override;
    void WaitFor(double seconds) override;
    void Present(const Frame& frame) override;
    double PresentInterval() const override { return Refresh; }
    // A page cannot move the user's pointer: the suite's stays where the driver put it until
    // the user's pointer moves; a press or release meanwhile does not move it back.
    void WarpPointer(int driverX, int driverY) override;
    void HoldFatalText() override;
    void ShowTitle(const std::string& title) override;
    bool FileChanged(const std::string& path) override;
    // Starts keeping `path` (a file or a directory tree) without waiting for it.
    void KeepInBackground(const std::string& path);

    // The page asked for the suite to start again in another directory (a folder the user
    // opened); empty when it did not. Taken once.
    std::string TakeNewStartDir();
    // Tells the page where the program runs, for the files it brings in and hands out.
    void ShowStartDir(const std::string& dir);
    // Asks `query` whether an editor holds unsaved changes each time the program is about to
    // wait, the only time the page can act (a tab being closed), and tells the page.
    void WatchUnsavedWork(bool (*query)());
    // Waits for a key or a click: the page's way to start again after the program ended.
    void WaitForUser();

private:
    static constexpr double Refresh = 1.0 / 60;  // seconds
    struct Event;
    void Handle(const Event& event);
    void Place();
    void DeliverKey(const std::string& name, bool shift, bool repeat);
    void TellUnsaved(bool unsaved);
    // Sleeps what the program's clock ran ahead by; input that comes meanwhile waits in the
    // page's queue for the program's next look.
    void SleepOwed();
    // Seconds on the page's steady clock.
    static double SteadyNow();

    PixelShape Shape = PixelShape::Tall;
    int StageWidth = 640, StageHeight = 480;  // device pixels
    Letterbox Box;
    int Buttons = 0;
    bool Warped = false;  // the driver set the position since the user's pointer last moved
    bool CloseAsked = false;
    bool UserActed = false;  // a key or button came since the last look (for the waits above)
    bool (*UnsavedQuery)() = nullptr;
    bool ToldUnsaved = false;  // what the page was last told of unsaved changes
    // Each wake of a wait unwinds the program's stack: waits shorter than a frame are taken on
    // account and slept off together, before the frame is shown.
    WaitAccount Ahead{Refresh};
    // The local day the clock is in, as seconds on the steady clock: its midnight and the next.
    double DayStart = 0, DayEnd = 0;

    // The frame as last shown, to find the rows that changed, and the canvas's pixels.
    std::array<uint8_t, ScreenBytes> Shown{};
    std::array<uint32_t, ScreenBytes> Rgba{};
    DacPalette ShownPalette{};
    std::array<uint32_t, 256> Colours{};  // the shown palette as the canvas's RGBA
    bool HaveFrame = false;
    bool ShownPointer = false;
    int ShownPointerX = 0, ShownPointerY = 0;
};

// Installs a page backend, runs `program` from the platform's start state and returns its exit
// status; `backend` stays for the next run.
int RunInPage(WebBackend& backend, void (*program)());

}  // namespace moxil
