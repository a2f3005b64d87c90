// The seam between the suite's machine and the world that hosts it. A backend presents frames,
// delivers input into the mouse driver and key buffer, keeps the clock and waits; everything the
// two backends share lives above it in platform/.
#pragma once
#include <cstdint>
#include <string>

#include "platform/png.h"

namespace moxil {

// What the program was doing when it reached a yield point.
enum class PollKind { Mouse, Key, Clock, Pause };

struct Frame {
    const uint8_t* Pixels;      // 320 x 200 palette indices
    const DacPalette* Palette;  // the palette to show them with
    bool PointerVisible;
    int PointerX, PointerY;     // screen pixels (driver x halved)
    // False when the pixels are those of the frame presented last (only the pointer or the
    // palette changed): a backend that has shown that frame need not look for changed pixels.
    bool PixelsChanged = true;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Delivers pending input to the mouse driver and key buffer; may end the run (RunOver).
    virtual void Pump(PollKind kind) = 0;
    // Seconds since midnight.
    virtual double Now() = 0;
    // Lets up to `seconds` pass, returning early when input arrives.
    virtual void WaitFor(double seconds) = 0;
    // An input poll found nothing new: waits for input, but no longer than `seconds` (infinite
    // when only input can bring a change).
    virtual void Idle(double seconds) { WaitFor(seconds); }
    // Shows a frame; called only when something changed and a display interval has passed.
    virtual void Present(const Frame& frame) = 0;
    // Shortest time between two presents (one display refresh).
    virtual double PresentInterval() const = 0;
    // The driver moved the pointer itself (set position, a new range): follow it with the OS pointer.
    virtual void WarpPointer(int driverX, int driverY) { (void)driverX, (void)driverY; }
    // A fatal text is on screen and the run is about to end: give the user a chance to read it.
    virtual void HoldFatalText() {}
    // The window's title (see platform/host.h); a backend without a window ignores it.
    virtual void ShowTitle(const std::string& title) { (void)title; }
    // A file was saved over or deleted (`path` absolute). A backend whose files live in storage
    // of its own makes the change durable there before it returns; false when that failed.
    virtual bool FileChanged(const std::string& path) { return (void)path, true; }
};

// The backend in use; the program's entry installs one before the suite runs.
void InstallBackend(Backend* backend);
Backend& CurrentBackend();
// Installs `backend`, puts the platform in its start state and runs `program` to its end; the
// exit status the run ended with (0 when the program returned). The backend stays installed.
int RunOnBackend(Backend& backend, void (*program)());
// Tells the installed backend, if any, that a file changed; false when it could not keep it.
bool NoteFileChanged(const std::string& path);

}  // namespace moxil
