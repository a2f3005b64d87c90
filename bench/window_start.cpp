// Start-up probe: opens the window as moxil does, presents one frame and reports how long it
// took from main() until the window was mapped and the frame shown. Run under a display.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/dac.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::string error;
    std::unique_ptr<moxil::SdlBackend> window = moxil::SdlBackend::Open({}, error);
    if (!window) {
        std::fprintf(stderr, "moxil_window_start: %s\n", error.c_str());
        return 1;
    }
    const auto opened = Clock::now();
    moxil::ResetDac();
    moxil::ClearScreen(1);
    const moxil::Frame frame{moxil::ScreenPixels(), &moxil::Dac(), true, 160, 100};
    window->Present(frame);
    const auto shown = Clock::now();
    auto ms = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
    const moxil::Letterbox box = window->Layout();
    std::printf("window open (mapped) %.1f ms, first frame shown %.1f ms, picture %d x %d\n", ms(opened), ms(shown),
                box.Width, box.Height);
    return 0;
}
