// The page backend's C++ half. Each call into the page is one line of JavaScript naming a routine
// of Module.host (platform/web/page_host.js); the waits are asynchronous there and look blocking
// here, which is what Asyncify gives the suite's polling loops.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pointer.h"
#include "platform/system.h"

namespace moxil {

// One event from the page, as page_host.js writes it: five 32-bit fields, then the key's name.
struct WebBackend::Event {
    enum Kind : int32_t { None, Motion, Press, Key, Stage, Form, Close };
    int32_t Type;
    int32_t X, Y;     // Motion and Press: device pixels in the stage; Stage: its size
    int32_t Mask;     // Press: the buttons down, 1 left, 2 right; Key: Shift held; Form: 1 square pixels
    int32_t Repeat;   // Key: made by the key's auto-repeat
    char Name[32];    // Key: the page's name for it ("a", "Enter", "ArrowUp", "F1", "Ctrl+z")
};

namespace {

EM_JS(int, PageNextEvent, (void* event), { return Module.host.nextEvent(event); });
// Writes the midnights before and after `steady` (seconds on the page's steady clock) to
// bounds[0] and bounds[1], on the same clock.
EM_JS(void, PageDay, (double steady, double* bounds), {
    const day = Module.host.day(steady * 1000);
    HEAPF64[bounds >> 3] = day[0] / 1000;
    HEAPF64[(bounds >> 3) + 1] = day[1] / 1000;
});
EM_JS(int, PageStageWidth, (), { return Module.host.stageSize()[0]; });
EM_JS(int, PageStageHeight, (), { return Module.host.stageSize()[1]; });
EM_JS(void, PageTakeControlKey, (int letter, bool shift), { Module.host.takeControlKey(letter, shift); });
EM_JS(void, PagePlace, (int x, int y, int w, int h), { Module.host.place(x, y, w, h); });
EM_JS(void, PageShow, (const void* rgba, int top, int bottom), { Module.host.show(rgba, top, bottom); });
EM_JS(void, PageTitle, (const char* title), { Module.host.title(UTF8ToString(title)); });
EM_JS(void, PageStartDir, (const char* dir), { Module.host.started(UTF8ToString(dir)); });
EM_JS(void, PageUnsaved, (bool unsaved), { Module.host.unsaved = !!unsaved; });
EM_JS(int, PageNewStartDirLength, (), { return lengthBytesUTF8(Module.host.newStartDir || ""); });
EM_JS(void, PageTakeNewStartDir, (char* out, int size), {
    stringToUTF8(Module.host.newStartDir || "", out, size);
    Module.host.newStartDir = "";
});
// Resolves after `ms` milliseconds (never when negative) or at the page's next event, whichever
// comes first; 1 when an event came.
EM_ASYNC_JS(int, PageWait, (double ms), { return await Module.host.wait(ms); });
// Resolves after `ms` milliseconds, whatever comes meanwhile.
EM_ASYNC_JS(void, PageSleep, (double ms), { await Module.host.sleep(ms); });
EM_JS(void, PageKeepInBackground, (const char* path), { Module.host.keep(UTF8ToString(path)); });
EM_ASYNC_JS(int, PageKeep, (const char* path), { return await Module.host.keep(UTF8ToString(path)); });

// The page's names of the keys that are not printable characters (KeyboardEvent.key), with the
// character or extended-key scan code each gives. Keypad digits and Enter come named as the main
// keyboard's.
struct KeyMapping {
    const char* Name;
    int Char;  // the character delivered, or 0 for an extended key
    int Scan;  // the scan code of an extended key
};
constexpr KeyMapping KeyTable[] = {
    {"Enter", '\r', 0},    {"Escape", 27, 0},     {"Tab", '\t', 0},       {"Backspace", '\b', 0},
    {"ArrowUp", 0, 72},    {"ArrowDown", 0, 80},  {"ArrowLeft", 0, 75},   {"ArrowRight", 0, 77},
    {"Home", 0, 71},       {"End", 0, 79},        {"PageUp", 0, 73},      {"PageDown", 0, 81},
    {"Insert", 0, 82},     {"Delete", 0, 83},
    {"F1", 0, 59},         {"F2", 0, 60},         {"F3", 0, 61},          {"F4", 0, 62},
    {"F5", 0, 63},         {"F6", 0, 64},         {"F7", 0, 65},          {"F8", 0, 66},
    {"F9", 0, 67},         {"F10", 0, 68},
};

uint32_t ToRgba(const Rgb6& c) {
    return 0xff000000u | uint32_t{Widen6(c.B)} << 16 | uint32_t{Widen6(c.G)} << 8 | Widen6(c.R);
}

// The page's colour of one screen row, the pointer laid over it.
void ConvertRow(const Frame& frame, const std::array<uint32_t, 256>& colours, int y, uint32_t* out) {
    const uint8_t* row = frame.Pixels + y * ScreenWidth;
    for (int x = 0; x < ScreenWidth; ++x) out[x] = colours[row[x]];
    const int pointerRow = y - frame.PointerY;
    if (!frame.PointerVisible || pointerRow < 0 || pointerRow >= PointerHeight) return;
    for (int c = 0; c < PointerWidth; ++c) {
        const int x = frame.PointerX + c;
        if (x < 0 || x >= ScreenWidth) continue;
        const char mark = PointerShape[pointerRow][c];
        if (mark == 'X') out[x] = 0xff000000u;
        else if (mark == 'o') out[x] = 0xffffffffu;
    }
}

}  // namespace

WebBackend::WebBackend() {
    // The Ctrl keys the editors read are the suite's; the page leaves every other one to the
    // browser.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        for (const bool shift : {false, true})
            if (!ControlKey(letter, shift).empty()) PageTakeControlKey(letter, shift);
    StageWidth = PageStageWidth();
    StageHeight = PageStageHeight();
    Place();
}

void WebBackend::Place() {
    Box = FitPicture(StageWidth, StageHeight, Shape);
    PagePlace(Box.OffsetX, Box.OffsetY, Box.Width, Box.Height);
}

void WebBackend::Pump(PollKind) {
    Event event{};
    while (!CloseAsked && PageNextEvent(&event)) Handle(event);
    // Events after the close wait in the page's queue: they are the user's if the program
    // carries on.
    if (CloseAsked) {
        CloseAsked = false;
        RequestClose();
        // The program carries on (the user chose to stay): a new start directory that came
        // with the close is not taken.
        TakeNewStartDir();
    }
}

void WebBackend::Handle(const Event& event) {
    switch (event.Type) {
    case Event::Motion:
        Warped = false;
        MouseMoveTo(Box.ScreenX(event.X) * 2, Box.ScreenY(event.Y));
        NoteInput();
        break;
    case Event::Press: {
        const int pressed = event.Mask & ~Buttons;
        if (!Warped) MouseMoveTo(Box.ScreenX(event.X) * 2, Box.ScreenY(event.Y));
        Buttons = event.Mask & 3;
        MouseSetButtons(Buttons);
        if (pressed) UserActed = true;
        NoteInput();
        break;
    }
    case Event::Key:
        DeliverKey(event.Name, event.Mask != 0, event.Repeat != 0);
        if (!event.Repeat) UserActed = true;
        break;
    case Event::Stage:
        StageWidth = std::max(1, static_cast<int>(event.X));
        StageHeight = std::max(1, static_cast<int>(event.Y));
        Place();
        break;
    case Event::Form:
        Shape = event.Mask ? PixelShape::Square : PixelShape::Tall;
        Place();
        break;
    case Event::Close:
        CloseAsked = true;
        break;
    default:
        break;
    }
}

void WebBackend::WarpPointer(int, int) { Warped = true; }

void WebBackend::DeliverKey(const std::string& name, bool shift, bool repeat) {
    std::string key;
    if (name.size() == 6 && name.compare(0, 5, "Ctrl+") == 0) {
        key = ControlKey(name[5], shift);
        if (key.empty()) return;
    } else if (name.size() == 1 && name[0] >= 32 && name[0] <= 126) {
        key = name;
    } else {
        for (const KeyMapping& m : KeyTable)
            if (name == m.Name) key = m.Char ? std::string(1, static_cast<char>(m.Char)) : ExtendedKey(m.Scan);
        if (key.empty()) return;  // no key of the machine's keyboard
    }
    if (repeat) PushRepeatKey(key);
    else PushKey(key);
    NoteInput();
}

double WebBackend::SteadyNow() { return emscripten_get_now() / 1000; }

double WebBackend::Now() {
    // Seconds since local midnight from the one steady clock, so that a look at the clock is one
    // call into the page; the day's bounds are asked for only when it ends.
    const double steady = SteadyNow();
    if (!(steady >= DayStart && steady < DayEnd)) {
        double bounds[2];
        PageDay(steady, bounds);
        DayStart = bounds[0];
        DayEnd = bounds[1];
    }
    const double now = steady + Ahead.Owed(steady) - DayStart;
    return now < 86400 ? now : now - 86400;
}

void WebBackend::WaitFor(double seconds) {
    if (seconds <= 0) return;
    // The page wakes a wait for more than input (a new stage size, say): the wait goes on, for
    // what is left of it, until input has come or the time is over.
    const bool forever = !(seconds < 86400);
    double end = 0;  // milliseconds on the steady clock, never wrapping
    if (!forever) {
        const double now = SteadyNow();
        const double wait = Ahead.Wait(seconds, now);
        if (wait == 0) return;  // taken on account: the program's clock has moved on
        end = (now + wait) * 1000;
    }
    const long inputBefore = InputEventsDelivered();
    TellUnsaved(UnsavedQuery && UnsavedQuery());
    for (;;) {
        double ms = -1;
        if (!forever) {
            ms = std::ceil(end - emscripten_get_now());
            if (ms <= 0) return;
        }
        if (PageWait(ms)) {
            Pump(PollKind::Pause);
            if (InputEventsDelivered() != inputBefore) return;
        }
    }
}

void WebBackend::SleepOwed() {
    double owed = Ahead.Owed(SteadyNow());
    if (owed <= 0) return;
    // The page can act while the program sleeps (a tab being closed).
    TellUnsaved(UnsavedQuery && UnsavedQuery());
    do PageSleep(std::ceil(owed * 1000));
    while ((owed = Ahead.Owed(SteadyNow())) > 0);
}

void WebBackend::Present(const Frame& frame) {
    // A frame is shown when the program's clock says, and not before.
    SleepOwed();
    const bool paletteChanged = !HaveFrame || *frame.Palette != ShownPalette;
    if (paletteChanged) {
        ShownPalette = *frame.Palette;
        for (int i = 0; i < 256; ++i) Colours[i] = ToRgba(ShownPalette[i]);
    }
    // The rows to convert: those whose pixels changed, and those the pointer left or entered.
    int top = ScreenHeight, bottom = 0;
    auto touch = [&](int y0, int y1) {
        top = std::min(top, std::max(0, y0));
        bottom = std::max(bottom, std::min(ScreenHeight, y1));
    };
    for (int y = 0; y < ScreenHeight; ++y) {
        const uint8_t* row = frame.Pixels + y * ScreenWidth;
        uint8_t* shown = Shown.data() + y * ScreenWidth;
        if (!paletteChanged && std::memcmp(row, shown, ScreenWidth) == 0) continue;
        std::memcpy(shown, row, ScreenWidth);
        touch(y, y + 1);
    }
    if (frame.PointerVisible != ShownPointer || frame.PointerX != ShownPointerX || frame.PointerY != ShownPointerY) {
        if (ShownPointer) touch(ShownPointerY, ShownPointerY + PointerHeight);
        if (frame.PointerVisible) touch(frame.PointerY, frame.PointerY + PointerHeight);
    }
    ShownPointer = frame.PointerVisible;
    ShownPointerX = frame.PointerX;
    ShownPointerY = frame.PointerY;
    HaveFrame = true;
    if (top >= bottom) return;
    for (int y = top; y < bottom; ++y) ConvertRow(frame, Colours, y, Rgba.data() + y * ScreenWidth);
    PageShow(Rgba.data(), top, bottom);
}

void WebBackend::WatchUnsavedWork(bool (*query)()) { UnsavedQuery = query; }

void WebBackend::TellUnsaved(bool unsaved) {
    if (unsaved == ToldUnsaved) return;
    ToldUnsaved = unsaved;
    PageUnsaved(unsaved);
}

void WebBackend::WaitForUser() {
    // The run is over: what it held is gone, and nothing more can be lost.
    TellUnsaved(false);
    UserActed = false;
    Event event{};
    while (!UserActed) {
        PageWait(-1);
        while (PageNextEvent(&event)) Handle(event);
    }
}

void WebBackend::HoldFatalText() { WaitForUser(); }

void WebBackend::ShowTitle(const std::string& title) { PageTitle(title.c_str()); }

bool WebBackend::FileChanged(const std::string& path) { return PageKeep(path.c_str()) != 0; }

void WebBackend::KeepInBackground(const std::string& path) { PageKeepInBackground(path.c_str()); }

void WebBackend::ShowStartDir(const std::string& dir) { PageStartDir(dir.c_str()); }

std::string WebBackend::TakeNewStartDir() {
    std::string dir(static_cast<size_t>(PageNewStartDirLength()) + 1, '\0');
    PageTakeNewStartDir(dir.data(), static_cast<int>(dir.size()));
    dir.resize(std::strlen(dir.c_str()));
    return dir;
}

int RunInPage(WebBackend& backend, void (*program)()) {
    const int status = RunOnBackend(backend, program);
    PresentNow();
    return status;
}

}  // namespace moxil
