// The window backend. Presents go through the CPU (no renderer, no GL): on machines whose OpenGL
// is itself software a GPU path costs far more than it saves. On X the picture goes through a
// band of a few dozen rows (x11_band.h), so no surface the size of the window is held; other
// video drivers draw into SDL's window surface. Only the part of the picture that changed since
// the last present is converted and sent to the window.
#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <poll.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pointer.h"
#include "platform/sdl/display_connection.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/x11_band.h"
#include "platform/screenshot.h"
#include "platform/system.h"

namespace moxil {
namespace {

// Blacks out what lies around the picture; the picture itself is drawn over at once, so it is
// not filled first (at full-window scales that would write every pixel twice).
void FillBars(SDL_Surface* target, const Letterbox& box) {
    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    const int w = box.Width, h = box.Height;
    const SDL_Rect bars[] = {{0, 0, target->w, box.OffsetY},
                             {0, box.OffsetY + h, target->w, target->h - box.OffsetY - h},
                             {0, box.OffsetY, box.OffsetX, h},
                             {box.OffsetX + w, box.OffsetY, target->w - box.OffsetX - w, h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(target, &bar, black);
}

ScreenArea PointerArea(int x, int y) { return {x, y, x + PointerWidth, y + PointerHeight}; }

// Brings `shown` up to `frame` and returns the part that differed, as a bounding box. Only the
// rows that differ are copied: a frame in which only the pointer moved copies nothing.
ScreenArea TakeChangedRows(uint8_t* shown, const uint8_t* frame) {
    ScreenArea changed{ScreenWidth, ScreenHeight, 0, 0};
    for (int y = 0; y < ScreenHeight; ++y) {
        uint8_t* a = shown + y * ScreenWidth;
        const uint8_t* b = frame + y * ScreenWidth;
        if (std::memcmp(a, b, ScreenWidth) == 0) continue;
        int first = 0, last = ScreenWidth - 1;
        while (a[first] == b[first]) ++first;
        while (a[last] == b[last]) --last;
        std::memcpy(a + first, b + first, last + 1 - first);
        changed = {std::min(changed.X0, first), std::min(changed.Y0, y), std::max(changed.X1, last + 1), y + 1};
    }
    return changed;
}

// Key-downs that deliver a key themselves. Printable characters come from text input instead,
// so that Shift and the keyboard layout apply.
struct KeyMapping {
    SDL_Keycode Sym;
    int Char;  // the character delivered, or 0 for an extended key
    int Scan;  // the scan code of an extended key
};
constexpr KeyMapping KeyTable[] = {
    {SDLK_RETURN, '\r', 0},   {SDLK_KP_ENTER, '\r', 0}, {SDLK_ESCAPE, 27, 0},
    {SDLK_TAB, '\t', 0},      {SDLK_BACKSPACE, '\b', 0},
    {SDLK_UP, 0, 72},         {SDLK_DOWN, 0, 80},       {SDLK_LEFT, 0, 75},     {SDLK_RIGHT, 0, 77},
    {SDLK_HOME, 0, 71},       {SDLK_END, 0, 79},        {SDLK_PAGEUP, 0, 73},   {SDLK_PAGEDOWN, 0, 81},
    {SDLK_INSERT, 0, 82},     {SDLK_DELETE, 0, 83},
    {SDLK_F1, 0, 59},         {SDLK_F2, 0, 60},         {SDLK_F3, 0, 61},       {SDLK_F4, 0, 62},
    {SDLK_F5, 0, 63},         {SDLK_F6, 0, 64},         {SDLK_F7, 0, 65},       {SDLK_F8, 0, 66},
    {SDLK_F9, 0, 67},         {SDLK_F10, 0, 68},
    // Keypad digits are digits whether or not NumLock is on.
    {SDLK_KP_0, '0', 0},      {SDLK_KP_1, '1', 0},      {SDLK_KP_2, '2', 0},    {SDLK_KP_3, '3', 0},
    {SDLK_KP_4, '4', 0},      {SDLK_KP_5, '5', 0},      {SDLK_KP_6, '6', 0},    {SDLK_KP_7, '7', 0},
    {SDLK_KP_8, '8', 0},      {SDLK_KP_9, '9', 0},
};

bool IsKeypadDigit(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_KP_0: case SDLK_KP_1: case SDLK_KP_2: case SDLK_KP_3: case SDLK_KP_4:
    case SDLK_KP_5: case SDLK_KP_6: case SDLK_KP_7: case SDLK_KP_8: case SDLK_KP_9:
        return true;
    default:
        return false;
    }
}

// A key from a press, or from the key's auto-repeat (which the buffer takes more sparingly).
void Deliver(const std::string& key, bool repeat) {
    if (repeat) PushRepeatKey(key);
    else PushKey(key);
    NoteInput();
}

#ifdef __linux__
// The key sequences of dead keys that make a printable ASCII character, which is all the suite's
// keyboard knows. X's full table for a UTF-8 locale has thousands of rules and reading it is
// most of the time it takes to open a window.
constexpr char AsciiCompose[] =
    "<dead_grave> <space> : \"`\" grave\n"
    "<dead_grave> <dead_grave> : \"`\" grave\n"
    "<dead_acute> <space> : \"'\" apostrophe\n"
    "<dead_acute> <dead_acute> : \"'\" apostrophe\n"
    "<dead_circumflex> <space> : \"^\" asciicircum\n"
    "<dead_circumflex> <dead_circumflex> : \"^\" asciicircum\n"
    "<dead_tilde> <space> : \"~\" asciitilde\n"
    "<dead_tilde> <dead_tilde> : \"~\" asciitilde\n"
    "<dead_diaeresis> <space> : \"\\\"\" quotedbl\n"
    "<dead_diaeresis> <dead_diaeresis> : \"\\\"\" quotedbl\n";

// Points X at the small table, kept in memory, unless the user has a table of their own.
void UseAsciiComposeTable() {
    if (SDL_getenv("XCOMPOSEFILE")) return;
    if (const char* home = SDL_getenv("HOME"); home && access((std::string(home) + "/.XCompose").c_str(), F_OK) == 0)
        return;
    const int fd = memfd_create("moxil-compose", MFD_CLOEXEC);
    if (fd < 0) return;
    const size_t size = sizeof AsciiCompose - 1;
    if (write(fd, AsciiCompose, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return;
    }
    setenv("XCOMPOSEFILE", ("/proc/self/fd/" + std::to_string(fd)).c_str(), 0);
}
#else
void UseAsciiComposeTable() {}
#endif

// SDL opens a session bus connection while it starts, for input methods and screen-saver
// inhibition, neither of which the suite uses. With no session bus to be found the bus library
// forks a launcher to look for one, which is a tenth of the time it takes to open the window.
// While SDL starts the bus address names a kind of bus that does not exist, so the connection
// fails at once; a session bus that is there is left alone.
class NoBusLaunch {
public:
    NoBusLaunch() {
        if (SDL_getenv("DBUS_SESSION_BUS_ADDRESS")) return;
        if (const char* run = SDL_getenv("XDG_RUNTIME_DIR"); run && access((std::string(run) + "/bus").c_str(), F_OK) == 0)
            return;
        Set = setenv("DBUS_SESSION_BUS_ADDRESS", "none:", 0) == 0;
    }
    ~NoBusLaunch() {
        if (Set) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    NoBusLaunch(const NoBusLaunch&) = delete;
    NoBusLaunch& operator=(const NoBusLaunch&) = delete;

private:
    bool Set = false;
};

// The name the desktop knows the suite by: its desktop entry's id, which window managers and task
// bars match against the window's class (X) or application id (Wayland). A name the user set is kept.
constexpr char DesktopId[] = "org.moxil.Moxil";

// Which window systems a start can reach, read from the environment before SDL is asked: with
// none, the program says so in one line instead of SDL trying every driver, and where no Wayland
// compositor can be reached its library is never asked (it writes its own complaint about
// XDG_RUNTIME_DIR to the terminal).
struct Reachable {
    bool X = false, Wayland = false;
};
Reachable ReachableDisplays() {
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    auto absolute = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value == '/';
    };
    return {set("DISPLAY"), set("WAYLAND_SOCKET") || absolute("WAYLAND_DISPLAY") || absolute("XDG_RUNTIME_DIR")};
}

void SetIcon(SDL_Window* window) {
    const WindowIcon& icon = SuiteWindowIcon;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.Argb), icon.Width,
                                                              icon.Height, 32, icon.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowOptions& options, std::string& error) {
    // The window surface must be a plain memory framebuffer, not a texture behind a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is one request, not a window close followed by a quit: the second
    // would answer the question the first one asks.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that brings the window back to the front is a click like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // An editor at rest lets the screen blank, as the desktop's other windows do.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    UseAsciiComposeTable();
    setenv("SDL_VIDEO_X11_WMCLASS", DesktopId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", DesktopId, 0);
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const Reachable reachable = ReachableDisplays();
    if (!asked && !reachable.X && !reachable.Wayland) {
        error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    if (!asked && !reachable.Wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Video alone: the timer that a note in the title needs starts with the first note.
    {
        const NoBusLaunch noLaunch;
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!started) {
            error = !asked && !reachable.Wayland ? "no X server answers on DISPLAY " + std::string(SDL_getenv("DISPLAY"))
                                                 : SDL_GetError();
            return nullptr;
        }
    }
    // With no display at all SDL falls back to a driver that draws nowhere; a window no one can
    // see would wait for keys forever. Those drivers are only for whoever asks for them by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend);
    backend->Options = options;
    backend->NoteOverEvent = SDL_RegisterEvents(1);

    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    int width = options.Width, height = options.Height;
    if (width <= 0 || height <= 0) {
        // The frame is not known before the window is on the desktop; it is allowed for below.
        const Size size = StartingWindowSize(usable.w, usable.h, {}, options.Shape);
        width = size.Width;
        height = size.Height;
    }
    backend->Win = SDL_CreateWindow("Moxil", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!backend->Win) {
        error = SDL_GetError();
        return nullptr;  // the destructor shuts video down again
    }
    if (options.Width <= 0 || options.Height <= 0) {
        backend->FrameFitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        backend->Usable = usable;
        backend->FitFrameToDesktop();
    }
    SetIcon(backend->Win);
    backend->KeepWholePicture();
    SDL_StartTextInput();
    backend->ReadRefreshRate();
    backend->Connection = ConnectionOf(backend->Win);
    backend->Band = X11Band::For(backend->Win);
    return backend;
}

void SdlBackend::FitFrameToDesktop() {
    if (FrameFitUntil == std::chrono::steady_clock::time_point{}) return;
    // The window manager tells the frame some time after the window is mapped, or never when
    // there is none; a frame not known within a while is taken to be none.
    if (std::chrono::steady_clock::now() > FrameFitUntil) {
        FrameFitUntil = {};
        return;
    }
    Borders frame;
    if (SDL_GetWindowBordersSize(Win, &frame.Top, &frame.Left, &frame.Bottom, &frame.Right) != 0) return;
    if (frame.Top + frame.Left + frame.Bottom + frame.Right == 0) return;
    FrameFitUntil = {};
    int w = 0, h = 0;
    SDL_GetWindowSize(Win, &w, &h);
    const Size size = StartingWindowSize(Usable.w, Usable.h, frame, Options.Shape);
    if (size.Width >= w && size.Height >= h) return;
    SDL_SetWindowSize(Win, size.Width, size.Height);
    SDL_SetWindowPosition(Win, Usable.x + (Usable.w - size.Width - frame.Left - frame.Right) / 2 + frame.Left,
                          Usable.y + (Usable.h - size.Height - frame.Top - frame.Bottom) / 2 + frame.Top);
}

SdlBackend::~SdlBackend() {
    if (NoteTimer) SDL_RemoveTimer(NoteTimer);
    if (Shadow) SDL_FreeSurface(Shadow);
    Band.reset();
    if (Win) SDL_DestroyWindow(Win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
}

Letterbox SdlBackend::Layout() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Win, &w, &h);
    return FitPicture(w, h, Options.Shape);
}

void SdlBackend::ReadRefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(Win);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        Interval = 1.0 / mode.refresh_rate;
    else
        Interval = 1.0 / 60;
}

void SdlBackend::Pump(PollKind) {
    // The display connection was read a moment ago (by a wait, which reads it before it
    // returns, or by the last poll): reading it again at once would only repeat the work, as
    // a loop polls straight after every wait and input. What is in SDL's queue is delivered
    // either way, and so are events a round trip since then took into the client's queue.
    const auto now = std::chrono::steady_clock::now();
    if (now - LastRead >= std::chrono::milliseconds(1) || EventsQueued(Connection)) {
        SDL_PumpEvents();
        LastRead = now;
    }
    SDL_Event event;
    while (!CloseAsked && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        HandleEvent(event);
    FitFrameToDesktop();
    // Events after the close wait in the queue: they are the user's if the program carries on.
    if (CloseAsked) {
        CloseAsked = false;
        RequestClose();
    }
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    // A keypad key-down is followed at once by its text event when NumLock is on.
    const char echo = KeypadEcho;
    const bool repeatText = TextRepeats;
    KeypadEcho = 0;
    TextRepeats = false;
    if (event.type == NoteOverEvent) {
        NoteTimer = 0;
        SDL_SetWindowTitle(Win, ProgramTitle.c_str());
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        CloseAsked = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            CloseAsked = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SurfaceStale = true;
            Redraw(true);
            UpdateCursor();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Redraw(true);
            break;
        case SDL_WINDOWEVENT_ENTER:
            UpdateCursor();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            ReadRefreshRate();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        HandleKeyDown(event.key);
        break;
    case SDL_TEXTINPUT:
        if (echo && event.text.text[0] == echo && event.text.text[1] == 0) break;
        HandleText(event.text.text, repeatText);
        break;
    case SDL_MOUSEMOTION:
        HandleMotion(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int bit = event.button.button == SDL_BUTTON_LEFT ? 1 : event.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
        if (!bit) break;
        WarpEchoPending = false;
        HandleMotion(event.button.x, event.button.y);
        Buttons = event.type == SDL_MOUSEBUTTONDOWN ? Buttons | bit : Buttons & ~bit;
        MouseSetButtons(Buttons);
        NoteInput();
        break;
    }
    default:
        break;
    }
}

void SdlBackend::HandleKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) ToggleFullScreen();
        return;
    }
    // F11 and F12 are the window's own: no editor reads them.
    if (sym == SDLK_F11 || sym == SDLK_F12) {
        if (key.repeat) return;
        if (sym == SDLK_F11) ToggleShape();
        else TakeScreenshot();
        return;
    }
    // Ctrl with a letter the editors read (no text event comes for a control character).
    if ((key.keysym.mod & KMOD_CTRL) && !(key.keysym.mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z) {
        const std::string control = ControlKey(static_cast<char>(sym), (key.keysym.mod & KMOD_SHIFT) != 0);
        if (!control.empty()) Deliver(control, key.repeat);
        return;
    }
    for (const KeyMapping& m : KeyTable) {
        if (m.Sym != sym) continue;
        Deliver(m.Char ? std::string(1, static_cast<char>(m.Char)) : ExtendedKey(m.Scan), key.repeat);
        if (IsKeypadDigit(sym)) KeypadEcho = static_cast<char>(m.Char);
        return;
    }
    // The text event of a printable key comes straight after its key-down.
    TextRepeats = key.repeat != 0;
}

void SdlBackend::HandleText(const char* text, bool repeat) {
    // Text arrives as UTF-8; the machine's keyboard knows only the printable ASCII characters.
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 32 && c <= 126) Deliver(std::string(1, static_cast<char>(c)), repeat);
    }
}

void SdlBackend::HandleMotion(int windowX, int windowY) {
    if (WarpEchoPending) {
        WarpEchoPending = false;
        if (windowX == WarpEchoX && windowY == WarpEchoY) return;
    }
    const Letterbox box = Layout();
    ShowCursorFor(windowX, windowY);
    MouseMoveTo(box.ScreenX(windowX) * 2, box.ScreenY(windowY));
    NoteInput();
}

void SdlBackend::ShowCursorFor(int windowX, int windowY) {
    const bool show = !Layout().Contains(windowX, windowY);
    if (show == CursorShown) return;
    CursorShown = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::UpdateCursor() {
    if (SDL_GetMouseFocus() != Win) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    ShowCursorFor(x, y);
}

void SdlBackend::WarpPointer(int driverX, int driverY) {
    // Only a pointer that is over our window follows the driver; one elsewhere on the desktop is
    // the user's and stays where it is.
    if (SDL_GetMouseFocus() != Win && !Options.WarpWithoutFocus) return;
    const Letterbox box = Layout();
    const int x = box.WindowX(std::clamp(driverX / 2, 0, ScreenWidth - 1));
    const int y = box.WindowY(std::clamp(driverY, 0, ScreenHeight - 1));
    // Motion from before the warp is overtaken by it, and the motion the warp itself causes
    // would round the driver's position to a whole screen pixel: neither is delivered.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    SDL_WarpMouseInWindow(Win, x, y);
    WarpEchoPending = true;
    WarpEchoX = x;
    WarpEchoY = y;
    ShowCursorFor(x, y);
}

void SdlBackend::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(Win) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(Win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SurfaceStale = true;
}

void SdlBackend::ToggleShape() {
    Options.Shape = Options.Shape == PixelShape::Tall ? PixelShape::Square : PixelShape::Tall;
    KeepWholePicture();
    Redraw(true);
    UpdateCursor();
}

void SdlBackend::KeepWholePicture() {
    // No smaller than the picture at its single size, so no screen pixel is ever dropped.
    const Size least = PictureAt(1, Options.Shape);
    SDL_SetWindowMinimumSize(Win, least.Width, least.Height);
}

void SdlBackend::TakeScreenshot() {
    if (!HaveFrame) return;
    const std::string name = SaveScreenshot(Options.ShotDir, Shown.data(), ShownPalette);
    ShowNote(name.empty() ? "cannot write a screenshot in " + Options.ShotDir : "saved " + name);
}

void SdlBackend::ShowTitle(const std::string& title) {
    ProgramTitle = title;
    if (!NoteTimer) SDL_SetWindowTitle(Win, title.c_str());
}

void SdlBackend::ShowNote(const std::string& note) {
    SDL_SetWindowTitle(Win, (ProgramTitle + " - " + note).c_str());
    if (NoteTimer) SDL_RemoveTimer(NoteTimer);
    // The timer runs on SDL's own thread; all it does is post an event to this one.
    if (!SDL_WasInit(SDL_INIT_TIMER)) SDL_InitSubSystem(SDL_INIT_TIMER);
    NoteTimer = SDL_AddTimer(
        3000,
        [](Uint32, void* param) -> Uint32 {
            SDL_Event event{};
            event.type = static_cast<Uint32>(reinterpret_cast<uintptr_t>(param));
            SDL_PushEvent(&event);
            return 0;
        },
        reinterpret_cast<void*>(static_cast<uintptr_t>(NoteOverEvent)));
}

double SdlBackend::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto second = floor<seconds>(now);
    // The local time of day changes only once a second; look it up only then.
    const long long s = second.time_since_epoch().count();
    if (s != NowSecond) {
        const std::time_t t = static_cast<std::time_t>(s);
        std::tm local{};
        localtime_r(&t, &local);
        NowSecond = s;
        NowSecondOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    }
    return NowSecondOfDay + duration<double>(now - second).count();
}

void SdlBackend::WaitFor(double seconds) {
    if (seconds <= 0) return;
    using Clock = std::chrono::steady_clock;
    const bool forever = !(seconds < 86400);  // longer than a day: until input comes
    const Clock::time_point end =
        forever ? Clock::time_point::max()
                : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The window system wakes a wait for more than input (its own events, a note's timer), and
    // SDL's wait counts in whole milliseconds of its own clock: the wait goes on, for what is
    // left of it, until input has come or the time is over.
    const long inputBefore = InputEventsDelivered();
    for (;;) {
        int ms = -1;
        if (!forever) {
            const auto left = end - Clock::now();
            if (left <= Clock::duration::zero()) return;
            ms = static_cast<int>(std::ceil(std::chrono::duration<double, std::milli>(left).count()));
        }
        if (WaitForDisplay(ms)) {
            Pump(PollKind::Pause);
            if (InputEventsDelivered() != inputBefore) return;
        }
    }
}

bool SdlBackend::WaitForDisplay(int ms) {
    // A note's timer wakes only SDL's own wait.
    if (Connection.Fd < 0 || NoteTimer) {
        const bool input = SDL_WaitEventTimeout(nullptr, ms);
        LastRead = std::chrono::steady_clock::now();
        return input;
    }
    // On X the wait is on the connection itself, with one read of it when something came: SDL's
    // own wait reads the connection before and after waiting. Events that a round trip of ours
    // took in are in the client's queue, not on the connection: they are taken first.
    if (EventsQueued(Connection)) SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    // A wait that ran out found nothing to read either: the poll straight after it need not
    // read the connection again.
    pollfd connection{Connection.Fd, POLLIN, 0};
    const bool readable = poll(&connection, 1, ms) != 0;
    if (readable) SDL_PumpEvents();
    LastRead = std::chrono::steady_clock::now();
    return readable;
}

void SdlBackend::Present(const Frame& frame) {
    const bool paletteChanged = !HaveFrame || *frame.Palette != ShownPalette;
    const ScreenArea changed =
        frame.PixelsChanged || !HaveFrame ? TakeChangedRows(Shown.data(), frame.Pixels) : ScreenArea{0, 0, 0, 0};
    ScreenArea dirty = paletteChanged ? ScreenArea{} : changed;
    if (frame.PointerVisible != ShownPointer || frame.PointerX != ShownPointerX || frame.PointerY != ShownPointerY) {
        if (ShownPointer) dirty = Union(dirty, PointerArea(ShownPointerX, ShownPointerY));
        if (frame.PointerVisible) dirty = Union(dirty, PointerArea(frame.PointerX, frame.PointerY));
    }
    if (paletteChanged) {
        ShownPalette = *frame.Palette;
        ColoursFormat = 0;
    }
    ShownPointer = frame.PointerVisible;
    ShownPointerX = frame.PointerX;
    ShownPointerY = frame.PointerY;
    HaveFrame = true;
    Dirty = Union(Dirty, dirty);
    Redraw(false);
}

bool SdlBackend::TakeRedraw(int width, int height, RedrawPart& part) {
    part.Box = FitPicture(width, height, Options.Shape);
    part.Whole = SurfaceStale;
    // A window smaller than the smallest picture shows none of it.
    const bool fits = part.Box.OffsetX >= 0 && part.Box.OffsetY >= 0;
    part.Area = fits ? (part.Whole ? ScreenArea{} : Dirty) : ScreenArea{0, 0, 0, 0};
    Dirty = {0, 0, 0, 0};
    SurfaceStale = false;
    return part.Whole || !Empty(part.Area);
}

void SdlBackend::Redraw(bool whole) {
    if (whole) SurfaceStale = true;
    if (Band) return RedrawBand();

    SDL_Surface* surface = SDL_GetWindowSurface(Win);
    if (!surface) return;
    SDL_Surface* target = surface;
    if (surface->format->BytesPerPixel != 4) {
        if (!Shadow || Shadow->w != surface->w || Shadow->h != surface->h) {
            if (Shadow) SDL_FreeSurface(Shadow);
            Shadow = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
            if (!Shadow) return;
            SurfaceStale = true;
        }
        target = Shadow;
    }
    UseColoursOf(target->format->format);

    RedrawPart part;
    if (!TakeRedraw(surface->w, surface->h, part)) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    if (part.Whole) FillBars(target, part.Box);
    if (HaveFrame && !Empty(part.Area)) {
        const Frame frame{Shown.data(), &ShownPalette, ShownPointer, ShownPointerX, ShownPointerY};
        DrawPicture(frame, Colours, part.Box, static_cast<uint8_t*>(target->pixels), target->pitch, part.Area);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

    SDL_Rect rect{0, 0, surface->w, surface->h};
    if (!part.Whole) rect = WindowRect(part.Box, part.Area);
    if (target == Shadow) {
        SDL_Rect to = rect;
        SDL_BlitSurface(Shadow, &rect, surface, &to);
    }
    // The window opens hidden and shows once it has a picture: drawn, mapped, then sent whole.
    if (!Visible) {
        if (!HaveFrame) return;
        Visible = true;
        SDL_ShowWindow(Win);
        SDL_UpdateWindowSurface(Win);
        return;
    }
    if (part.Whole) SDL_UpdateWindowSurface(Win);
    else SDL_UpdateWindowSurfaceRects(Win, &rect, 1);
}

void SdlBackend::RedrawBand() {
    // An unmapped X window keeps nothing drawn into it: it is mapped first, once there is a
    // picture, and then drawn whole.
    if (!Visible) {
        if (!HaveFrame) return;
        Visible = true;
        SDL_ShowWindow(Win);
        SurfaceStale = true;
    }
    UseColoursOf(Band->Format());
    int w = 0, h = 0;
    SDL_GetWindowSize(Win, &w, &h);
    RedrawPart part;
    if (!TakeRedraw(w, h, part)) return;
    if (part.Whole) Band->FillBars(w, h, part.Box);
    if (HaveFrame && !Empty(part.Area)) {
        const Frame frame{Shown.data(), &ShownPalette, ShownPointer, ShownPointerX, ShownPointerY};
        Band->Draw(frame, Colours, part.Box, part.Area);
    }
    Band->Flush();
}

void SdlBackend::UseColoursOf(uint32_t format) {
    if (ColoursFormat == format) return;
    SDL_PixelFormat* mapping = SDL_AllocFormat(format);
    if (!mapping) return;
    MapPresentColours(ShownPalette, mapping, Colours);
    SDL_FreeFormat(mapping);
    ColoursFormat = format;
}

void SdlBackend::HoldFatalText() {
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && !event.key.repeat)) return;
        if (event.type != SDL_WINDOWEVENT) continue;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
            Redraw(true);
    }
}

int RunInWindow(SdlBackend& window, void (*program)()) {
    if (window.Options.ShotDir.empty()) {
        std::error_code ignored;
        window.Options.ShotDir = std::filesystem::current_path(ignored).string();
    }
    const int status = RunOnBackend(window, program);
    InstallBackend(nullptr);
    return status;
}

int RunInWindow(void (*program)(), const WindowOptions& options) {
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Open(options, error);
    if (!backend) {
        std::fprintf(stderr, "moxil: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    return RunInWindow(*backend, program);
}

}  // namespace moxil
