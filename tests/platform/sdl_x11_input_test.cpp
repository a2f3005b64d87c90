// The window backend under a real X server of its own (Xvfb), fed by the XTest extension as a
// person's mouse and keyboard feed it: taps, clicks in a pause, the click that focuses the
// window, a held key; and what the window shows after presents of a part of the screen.
// Skipped where Xvfb or XTest is not at hand.
#include <gtest/gtest.h>

#ifdef MOXIL_HAVE_XTEST
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dac.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pointer.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"
#include "support/sdl_read.h"
#include "support/xvfb_server.h"

namespace moxil {
namespace {

class SdlX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Server = new testing::XvfbServer(1024, 768); }
    static void TearDownTestSuite() {
        delete Server;
        Server = nullptr;
    }

    void SetUp() override {
        if (Server->Name.empty()) GTEST_SKIP() << "no Xvfb to run a real X server";
        Save("DISPLAY", SavedDisplay);
        Save("SDL_VIDEODRIVER", SavedDriver);
        setenv("DISPLAY", Server->Name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        Client = XOpenDisplay(Server->Name.c_str());
        ASSERT_TRUE(Client);
        std::string error;
        WindowOptions options;
        options.Width = 640;
        options.Height = 480;
        Window = SdlBackend::Open(options, error);
        ASSERT_TRUE(Window) << error;
        InstallBackend(Window.get());
        ResetPlatform();
        PresentNow();  // the window shows with its first frame
        Settle();
        SDL_GetWindowPosition(Window->Window(), &WinX, &WinY);
    }
    void TearDown() override {
        InstallBackend(nullptr);
        Window.reset();
        if (Client) XCloseDisplay(Client);
        Restore("DISPLAY", SavedDisplay);
        Restore("SDL_VIDEODRIVER", SavedDriver);
    }

    // Lets the server deliver what was sent and the window take it in: a round trip on our
    // connection has the server act on what we sent, one on the window's has everything the
    // server sent it before the answer read in, and a pump hands it to the suite.
    void Settle() {
        if (Client) XSync(Client, False);
        if (::Display* own = WindowDisplay()) XSync(own, False);
        Window->Pump(PollKind::Pause);
    }
    // The pointer to a window pixel, then a press and its release straight after (a tap).
    void Tap(int x, int y, unsigned button = 1) {
        XTestFakeMotionEvent(Client, -1, WinX + x, WinY + y, 0);
        XTestFakeButtonEvent(Client, button, True, 0);
        XTestFakeButtonEvent(Client, button, False, 0);
        XSync(Client, False);
    }
    // The colour the window shows at the middle of screen pixel (x, y), as 0xRRGGBB.
    unsigned long ShownAt(int x, int y) {
        const Letterbox box = Window->Layout();
        XImage* image = XGetImage(Client, XWindow(), box.WindowX(x), box.WindowY(y), 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xffffff : ~0ul;
        if (image) XDestroyImage(image);
        return pixel;
    }
    static unsigned long PaletteColour(int index) {
        const Rgb6 c = Dac()[index];
        return static_cast<unsigned long>(Widen6(c.R)) << 16 | Widen6(c.G) << 8 | Widen6(c.B);
    }
    ::Window XWindow() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(Window->Window(), &info) ? info.info.x11.window : 0;
    }
    ::Display* WindowDisplay() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(Window->Window(), &info) ? info.info.x11.display : nullptr;
    }

    // Waits, up to ten seconds, until the window has been told the buttons are `buttons`.
    void WaitForButtons(int buttons) {
        for (int wait = 0; wait < 200 && MousePeek().Buttons != buttons; ++wait) {
            Window->WaitFor(0.05);
            Window->Pump(PollKind::Pause);
        }
        ASSERT_EQ(MousePeek().Buttons, buttons) << "the buttons did not arrive within ten seconds";
    }
    static int CountRepeats(void* count, SDL_Event* event) {
        if (event->type == SDL_KEYDOWN && event->key.repeat) ++*static_cast<int*>(count);
        return 0;
    }

    static void Save(const char* name, std::string& to) {
        const char* v = std::getenv(name);
        to = v ? v : std::string(1, '\0');
    }
    static void Restore(const char* name, const std::string& value) {
        if (value == std::string(1, '\0')) unsetenv(name);
        else setenv(name, value.c_str(), 1);
    }

    static testing::XvfbServer* Server;
    ::Display* Client = nullptr;
    std::unique_ptr<SdlBackend> Window;
    int WinX = 0, WinY = 0;
    std::string SavedDisplay, SavedDriver;
};
testing::XvfbServer* SdlX11::Server = nullptr;

TEST_F(SdlX11, ATapBetweenTwoReadsIsSeenDown) {
    testing::ReadNudged(*Window);
    Tap(100, 100);
    Settle();
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 1) << "the press of a tap shorter than a poll";
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 0);
}

TEST_F(SdlX11, AClickDuringAPauseIsSeenAfterIt) {
    testing::ReadNudged(*Window);
    XTestFakeMotionEvent(Client, -1, WinX + 50, WinY + 60, 0);
    XTestFakeButtonEvent(Client, 3, True, 0);
    XTestFakeButtonEvent(Client, 3, False, 20);  // 20 ms later, while the program pauses
    XFlush(Client);
    WaitPoint(0.2);
    // However late a loaded server sends the release, the read after the pause finds the press.
    WaitForButtons(0);
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 2);
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 0);
}

TEST_F(SdlX11, TheClickThatFocusesTheWindowArrives) {
    // Another window takes the focus; the click that gives it back comes at once.
    const ::Window other = XCreateSimpleWindow(Client, DefaultRootWindow(Client), 700, 0, 100, 100, 0, 0, 0);
    XMapWindow(Client, other);
    Settle();
    XSetInputFocus(Client, other, RevertToParent, CurrentTime);
    Settle();
    testing::ReadNudged(*Window);
    XSetInputFocus(Client, XWindow(), RevertToParent, CurrentTime);
    Tap(200, 150);
    Settle();
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 1);
    XDestroyWindow(Client, other);
}

TEST_F(SdlX11, AHeldKeyStopsActingWhenReleased) {
    // Held while nothing reads the keys, with the server's auto-repeat on.
    XAutoRepeatOn(Client);
    XkbSetAutoRepeatRate(Client, XkbUseCoreKbd, 100, 20);
    const KeyCode down = XKeysymToKeycode(Client, XStringToKeysym("Down"));
    XSetInputFocus(Client, XWindow(), RevertToParent, CurrentTime);
    Settle();
    int repeats = 0;
    SDL_AddEventWatch(CountRepeats, &repeats);
    XTestFakeKeyEvent(Client, down, True, 0);
    XSync(Client, False);
    // Held until the server has repeated it a good many times (20 a second after 0.1 s).
    for (int wait = 0; wait < 200 && repeats < 10; ++wait) Window->WaitFor(0.05);
    SDL_DelEventWatch(CountRepeats, &repeats);
    ASSERT_GE(repeats, 10) << "the server did not repeat the key within ten seconds";
    XTestFakeKeyEvent(Client, down, False, 0);
    Settle();
    int keys = 0;
    while (KeyWaiting()) keys += InKey() == ExtendedKey(Scan::Down);
    EXPECT_GE(keys, 1);
    EXPECT_LE(keys, 2) << "the press and at most one repeat, not a buffer full";
}

TEST_F(SdlX11, CtrlKeysArriveAsTheirCodesAndNothingElse) {
    // Typed on a real server, where text input is on: no letter comes with the Ctrl key.
    const KeyCode ctrl = XKeysymToKeycode(Client, XK_Control_L), shift = XKeysymToKeycode(Client, XK_Shift_L);
    XSetInputFocus(Client, XWindow(), RevertToParent, CurrentTime);
    Settle();
    struct Typed {
        KeySym Letter;
        bool Shifted;
        std::string Key;
    };
    const Typed typed[] = {{XK_z, false, CtrlZ}, {XK_y, false, CtrlY}, {XK_z, true, CtrlShiftZ}, {XK_p, false, CtrlP}};
    for (const Typed& t : typed) {
        const KeyCode letter = XKeysymToKeycode(Client, t.Letter);
        XTestFakeKeyEvent(Client, ctrl, True, 0);
        if (t.Shifted) XTestFakeKeyEvent(Client, shift, True, 0);
        XTestFakeKeyEvent(Client, letter, True, 0);
        XTestFakeKeyEvent(Client, letter, False, 0);
        if (t.Shifted) XTestFakeKeyEvent(Client, shift, False, 0);
        XTestFakeKeyEvent(Client, ctrl, False, 0);
        XSync(Client, False);
        // The window's waits end when the key comes; ten seconds at most.
        for (int wait = 0; wait < 200 && !KeyWaiting(); ++wait) Window->WaitFor(0.05);
        Settle();  // and anything that came with it
        std::vector<std::string> keys;
        while (KeyWaiting()) keys.push_back(InKey());
        EXPECT_EQ(keys, std::vector<std::string>{t.Key}) << XKeysymToString(t.Letter) << (t.Shifted ? " with Shift" : "");
    }
}

TEST_F(SdlX11, PresentsOfPartsLeaveTheWholePictureRight) {
    // A frame, then one with a pixel changed, then one in which only the pointer moved away.
    ClearScreen(1);
    MouseShow();
    MouseMoveTo(2 * 100, 100);
    PresentNow();
    PSet(10, 10, 4);
    PresentNow();
    MouseMoveTo(2 * 200, 150);
    PresentNow();
    XSync(Client, False);
    struct Case {
        int X, Y;
        int Colour;
    };
    const Case cases[] = {{10, 10, 4}, {11, 10, 1}, {10, 11, 1}, {100 + PointerWidth, 100 + PointerHeight, 1},
                          {101, 101, 1}, {319, 199, 1}, {0, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ShownAt(c.X, c.Y), PaletteColour(c.Colour)) << "screen pixel " << c.X << ", " << c.Y;
    EXPECT_NE(ShownAt(200, 151), PaletteColour(1)) << "the pointer where it moved to";
}

TEST_F(SdlX11, OpeningLeavesTheBusAddressAsItWas) {
    std::string savedBus, savedRun;
    Save("DBUS_SESSION_BUS_ADDRESS", savedBus);
    Save("XDG_RUNTIME_DIR", savedRun);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", ::testing::TempDir().c_str(), 1);  // no session bus in it
    std::string error;
    WindowOptions options;
    options.Width = 320;
    options.Height = 240;
    const bool opened = SdlBackend::Open(options, error) != nullptr;
    const char* left = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string address = left ? left : "";
    Restore("DBUS_SESSION_BUS_ADDRESS", savedBus);
    Restore("XDG_RUNTIME_DIR", savedRun);
    EXPECT_TRUE(opened) << error;
    EXPECT_EQ(left, nullptr) << "left behind: " << address;
}

}  // namespace
}  // namespace moxil

#else
TEST(SdlX11, NeedsXTest) { GTEST_SKIP() << "built without the XTest library"; }
#endif
