// Start-up probe: runs the real program in a window, as moxil does, up to its first frame in the
// mapped window, and reports where the time went: SDL and the window, the program's own start
// (files, drawing) and the first present. Run under a display, in the workspace; given the
// wall-clock time in nanoseconds at which it was launched (date +%s%N), it also reports the
// whole process, loading the libraries included.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "platform/run_over.h"
#include "platform/sdl/display_connection.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The window backend, ending the run once the first frame has been shown.
class FirstFrame final : public moxil::Backend {
public:
    explicit FirstFrame(moxil::SdlBackend& window) : Window(window) {}
    void Pump(moxil::PollKind kind) override { Window.Pump(kind); }
    double Now() override { return Window.Now(); }
    void WaitFor(double seconds) override { Window.WaitFor(seconds); }
    void Idle(double seconds) override { Window.Idle(seconds); }
    double PresentInterval() const override { return Window.PresentInterval(); }
    void WarpPointer(int x, int y) override { Window.WarpPointer(x, y); }
    void Present(const moxil::Frame& frame) override {
        PresentStarted = Clock::now();
        Window.Present(frame);
#if defined(SDL_VIDEO_DRIVER_X11)
        if (void* display = moxil::ConnectionOf(Window.Window()).Display) XSync(static_cast<Display*>(display), False);
#endif
        throw moxil::RunOver{0, ""};
    }
    Clock::time_point PresentStarted;

private:
    moxil::SdlBackend& Window;
};

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    std::string error;
    std::unique_ptr<moxil::SdlBackend> window = moxil::SdlBackend::Open({}, error);
    if (!window) {
        std::fprintf(stderr, "moxil_window_start: %s\n", error.c_str());
        return 1;
    }
    const auto opened = Clock::now();
    FirstFrame probe(*window);
    moxil::InstallBackend(&probe);
    try {
        moxil::ResetPlatform();
        moxil::RunProgram();
    } catch (const moxil::RunOver&) {
    }
    const auto shown = Clock::now();
    moxil::InstallBackend(nullptr);
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf("start-up: first frame in the mapped window %.1f ms after main (SDL and the window %.1f, "
                "the program's start %.1f, the first present %.1f)",
                ms(start, shown), ms(start, opened), ms(opened, probe.PresentStarted), ms(probe.PresentStarted, shown));
    if (argc > 1) {
        const auto launched = std::chrono::system_clock::time_point(std::chrono::nanoseconds(std::atoll(argv[1])));
        const auto now = std::chrono::system_clock::now();
        std::printf("; %.1f ms after launch", std::chrono::duration<double, std::milli>(now - launched).count());
    }
    std::printf("\n");
    return 0;
}
