// Yield points and pacing.
#include "platform/system.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>

#include "platform/clock.h"
#include "platform/dac.h"
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/run_over.h"
#include "platform/screen.h"
#include "platform/text_screen.h"

namespace moxil {
namespace {

constexpr double Forever = std::numeric_limits<double>::infinity();
// A program that read the clock within this many idle polls is taken to be watching it: its
// idle polls wait only until the clock shows a new value. One that polls on without reading it
// is waiting for input alone.
constexpr int ClockWatchPolls = 8;
// The palette hardware was slow: a pass that rewrites the palette costs this much time, which is
// what paces a fade that has no pause of its own (about a quarter second for 64 steps).
constexpr double DacPassTime = 0.004;

Backend* Installed = nullptr;

struct Pacing {
    double LastPresent = -1e9;
    double LastDacPass = -1e9;
    bool PointerDirty = true;
    long DacWritesPaced = 0;
    long InputEvents = 0;
    long InputSeen = 0;
    // The program took a key or a changed mouse status since the last yield point: it has that
    // to act on, and its next poll (of the other device, say) must not wait for more input.
    bool InputTaken = false;
    // Whether Presented holds the screen as last presented.
    bool HavePresented = false;
    // The last clock value the program read, and the idle polls since.
    float ClockShown = 0;
    int IdlePollsSinceClock = ClockWatchPolls;
};
Pacing Pace;
// The screen as last presented; kept out of Pacing, which is reset by assigning a fresh one (a
// temporary that would put the whole screen on the stack).
std::array<uint8_t, ScreenBytes> Presented;

// Seconds from a to b on a clock that wraps at midnight.
double Since(double a, double b) {
    double d = b - a;
    if (d < -43200) d += 86400;
    return d;
}

bool FrameDirty() { return ScreenChanged() || DacChanged() || Pace.PointerDirty; }

// Time left before the next present may be shown; within a microsecond counts as due, so that
// clock rounding cannot keep a frame waiting.
double UntilPresentDue() {
    Backend& backend = CurrentBackend();
    const double left = backend.PresentInterval() - Since(Pace.LastPresent, backend.Now());
    return left > 1e-6 ? left : 0.0;
}

// A screen drawn over with what it already showed (a loop that redraws the same frame each
// turn) is not a change: there is nothing to present, and the poll may be idle.
void ForgetRedrawnScreen() {
    if (!ScreenChanged() || !Pace.HavePresented || UntilPresentDue() != 0) return;
    // Only the rows written since the present can differ from it.
    int top = 0, bottom = 0;
    ScreenChangedRows(top, bottom);
    const size_t from = top <= bottom ? static_cast<size_t>(top) * ScreenWidth : 0;
    const size_t bytes = top <= bottom ? static_cast<size_t>(bottom - top + 1) * ScreenWidth : 0;
    if (std::memcmp(ScreenPixels() + from, Presented.data() + from, bytes) == 0) ClearScreenChanged();
}

void PresentIfDue() {
    if (!FrameDirty() || UntilPresentDue() > 0) return;
    PresentNow();
}

// Whether a poll of this kind would find something the program has not seen yet.
bool InputPending(PollKind kind) {
    if (kind == PollKind::Key) return KeyWaiting();
    if (kind == PollKind::Mouse) return MouseStatusPending();
    return false;
}

// How long the program can see no change without input: until its clock shows a new value when
// it is watching the clock, else until input comes.
double UntilObservable() {
    if (Pace.IdlePollsSinceClock >= ClockWatchPolls) return Forever;
    ++Pace.IdlePollsSinceClock;
    // A float of seconds since midnight changes every few milliseconds.
    const float next = std::nextafter(Pace.ClockShown, std::numeric_limits<float>::infinity());
    return std::max(0.0, Since(CurrentBackend().Now(), next));
}

// A changed palette at a yield point is one pass of the slow palette hardware.
void PaceDac() {
    if (DacWrites() == Pace.DacWritesPaced) return;
    Pace.DacWritesPaced = DacWrites();
    Backend& backend = CurrentBackend();
    const double left = DacPassTime - Since(Pace.LastDacPass, backend.Now());
    if (left > 0) WaitPoint(left);
    Pace.LastDacPass = backend.Now();
}

}  // namespace

void InstallBackend(Backend* backend) { Installed = backend; }

Backend& CurrentBackend() { return *Installed; }

int RunOnBackend(Backend& backend, void (*program)()) {
    InstallBackend(&backend);
    try {
        ResetPlatform();
        program();
    } catch (const RunOver& over) {
        return over.Status;
    }
    return 0;
}

bool NoteFileChanged(const std::string& path) { return !Installed || Installed->FileChanged(path); }

void PresentNow() {
    Backend& backend = CurrentBackend();
    const MouseStatus m = MousePeek();
    // Every write to the screen marks it changed, so an unchanged screen is the one presented last.
    const bool pixelsChanged = ScreenChanged() || !Pace.HavePresented;
    const Frame frame{ScreenPixels(), InTextMode() ? &TextPalette() : &Dac(),
                      MousePointerVisible() && !InTextMode(), m.X / 2, m.Y, pixelsChanged};
    backend.Present(frame);
    if (pixelsChanged) std::memcpy(Presented.data(), ScreenPixels(), ScreenBytes);
    Pace.HavePresented = true;
    ClearScreenChanged();
    ClearDacChanged();
    Pace.PointerDirty = false;
    Pace.LastPresent = backend.Now();
}

void YieldPoint(PollKind kind) {
    Backend& backend = CurrentBackend();
    backend.Pump(kind);
    if (kind != PollKind::Clock) ForgetRedrawnScreen();
    // Judged before the palette pacing, which presents the changed frame itself: a poll that
    // follows drawing or palette writes is busy, not idle.
    const bool busy = FrameDirty() || Pace.InputEvents != Pace.InputSeen || Pace.InputTaken;
    Pace.InputSeen = Pace.InputEvents;
    if (kind != PollKind::Clock) Pace.InputTaken = false;
    PaceDac();
    PresentIfDue();
    // A program that reads the clock is timing something, or reading it pixel by pixel as a
    // random seed: clock reads never wait. A drawing loop that polls input waits for the next
    // present, so it draws no faster than the screen shows. An input poll with nothing new to
    // see blocks until input arrives or the clock it watches moves on; input that came earlier
    // and is not read yet is never waited for.
    if (kind == PollKind::Clock) return;
    if (FrameDirty()) backend.WaitFor(UntilPresentDue());
    else if (!busy) backend.Idle(InputPending(kind) ? 0 : UntilObservable());
}

void ClockRead(float value) {
    Pace.ClockShown = value;
    Pace.IdlePollsSinceClock = 0;
}

void WaitPoint(double seconds) {
    Backend& backend = CurrentBackend();
    const double start = backend.Now();
    for (;;) {
        backend.Pump(PollKind::Pause);
        PresentIfDue();
        const double left = seconds - Since(start, backend.Now());
        if (left <= 0) return;
        backend.WaitFor(FrameDirty() ? std::min(left, UntilPresentDue()) : left);
    }
}

void PointerChanged() { Pace.PointerDirty = true; }
void NoteInput() { ++Pace.InputEvents; }
void NoteInputTaken() { Pace.InputTaken = true; }
long InputEventsDelivered() { return Pace.InputEvents; }

void ResetPlatform() {
    Pace = Pacing{};
    SetGraphicsScreen();
    ResetMouse();
    ResetKeyboard();
    ResetRandom();
    ResetErrors();
    ResetHost();
}

}  // namespace moxil
