// The window backend driven through SDL itself: events pushed into SDL's queue on the offscreen
// video driver become keys, driver motion and buttons; presents land letterboxed in the window
// surface with the pointer over them. Also the system text font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/dac.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/run_over.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"
#include "platform/text_screen.h"
#include "support/sdl_read.h"
#include "platform/sdl_window_fixture.h"

namespace moxil {
namespace {

// A 1000 x 500 window shows the picture at scale 2 with bars of 180 left and right, 50 above
// and below.
constexpr int WinW = 1000, WinH = 500, Scale = 2, OffX = 180, OffY = 50;

WindowOptions SquareWindow(bool warpWithoutFocus) {
    WindowOptions options;
    options.Width = WinW;
    options.Height = WinH;
    options.WarpWithoutFocus = warpWithoutFocus;
    options.Shape = PixelShape::Square;
    return options;
}

class SdlWindow : public testing::SdlWindowFixture {
protected:
    // Square pixels: the picture at a whole scale, as these tests count in it.
    void SetUp() override { Open(SquareWindow(false)); }
};

std::string Ext(int scan) { return ExtendedKey(scan); }

struct KeyCase {
    const char* What;
    SDL_Keycode Sym;  // SDLK_UNKNOWN: no key-down, only the text
    Uint16 Mod;
    const char* Text;  // the text event SDL sends for the key press, if any
    std::vector<std::string> Expected;
};

TEST_F(SdlWindow, KeysBecomeTheCodesTheSuiteReads) {
    const KeyCase cases[] = {
        {"Enter", SDLK_RETURN, 0, nullptr, {"\r"}},
        {"keypad Enter", SDLK_KP_ENTER, 0, nullptr, {"\r"}},
        {"Esc", SDLK_ESCAPE, 0, nullptr, {"\x1b"}},
        {"Tab", SDLK_TAB, 0, nullptr, {"\t"}},
        {"Backspace", SDLK_BACKSPACE, 0, nullptr, {"\b"}},
        {"Up", SDLK_UP, 0, nullptr, {Ext(72)}},
        {"Down", SDLK_DOWN, 0, nullptr, {Ext(80)}},
        {"Left", SDLK_LEFT, 0, nullptr, {Ext(75)}},
        {"Right", SDLK_RIGHT, 0, nullptr, {Ext(77)}},
        {"Home", SDLK_HOME, 0, nullptr, {Ext(71)}},
        {"End", SDLK_END, 0, nullptr, {Ext(79)}},
        {"PgUp", SDLK_PAGEUP, 0, nullptr, {Ext(73)}},
        {"PgDn", SDLK_PAGEDOWN, 0, nullptr, {Ext(81)}},
        {"Ins", SDLK_INSERT, 0, nullptr, {Ext(82)}},
        {"Del", SDLK_DELETE, 0, nullptr, {Ext(83)}},
        {"F1", SDLK_F1, 0, nullptr, {Ext(59)}},
        {"F5", SDLK_F5, 0, nullptr, {Ext(63)}},
        {"F9", SDLK_F9, 0, nullptr, {Ext(67)}},
        {"F10", SDLK_F10, 0, nullptr, {Ext(68)}},
        {"F11 is the window's own", SDLK_F11, 0, nullptr, {}},
        {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL, nullptr, {}},
        {"a: the text, not the key-down", SDLK_a, 0, "a", {"a"}},
        {"Shift+a", SDLK_a, KMOD_LSHIFT, "A", {"A"}},
        {"Shift+1 on this layout", SDLK_1, KMOD_LSHIFT, "!", {"!"}},
        {"a key-down without text delivers nothing", SDLK_a, 0, nullptr, {}},
        {"Space", SDLK_SPACE, 0, " ", {" "}},
        {"tilde", SDLK_UNKNOWN, 0, "~", {"~"}},
        {"keypad 7 with NumLock (text follows)", SDLK_KP_7, KMOD_NUM, "7", {"7"}},
        {"keypad 7 without NumLock (no text)", SDLK_KP_7, 0, nullptr, {"7"}},
        {"keypad 0", SDLK_KP_0, 0, nullptr, {"0"}},
        {"keypad plus comes as text", SDLK_KP_PLUS, 0, "+", {"+"}},
        {"a character outside ASCII", SDLK_UNKNOWN, 0, "\xc3\xa9", {}},
        {"two characters committed at once", SDLK_UNKNOWN, 0, "ok", {"o", "k"}},
        {"Ctrl+Z", SDLK_z, KMOD_LCTRL, nullptr, {CtrlZ}},
        {"Ctrl+Y", SDLK_y, KMOD_RCTRL, nullptr, {CtrlY}},
        {"Ctrl+P", SDLK_p, KMOD_LCTRL, nullptr, {CtrlP}},
        {"Ctrl+Shift+Z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, nullptr, {CtrlShiftZ}},
        {"Ctrl+Shift+Y is no key of the suite's", SDLK_y, KMOD_LCTRL | KMOD_LSHIFT, nullptr, {}},
        {"Ctrl+A is no key of the suite's", SDLK_a, KMOD_LCTRL, nullptr, {}},
        {"Ctrl+Alt+Z is no key of the suite's", SDLK_z, KMOD_LCTRL | KMOD_LALT, nullptr, {}},
    };
    for (const KeyCase& c : cases) {
        if (c.Sym != SDLK_UNKNOWN) PushKey(c.Sym, c.Mod);
        if (c.Text) PushText(c.Text);
        if (c.Sym != SDLK_UNKNOWN) PushKey(c.Sym, c.Mod, SDL_KEYUP);
        EXPECT_EQ(Keys(), c.Expected) << c.What;
    }
}

TEST_F(SdlWindow, AKeypadDigitIsNotSwallowedFromLaterTyping) {
    // Keypad 5 without NumLock, then 5 on the main row: two fives.
    PushKey(SDLK_KP_5);
    PushKey(SDLK_KP_5, 0, SDL_KEYUP);
    PushKey(SDLK_5);
    PushText("5");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"5", "5"}));
    // A key-down straight after the keypad digit, then its own text.
    PushKey(SDLK_KP_5);
    PushKey(SDLK_5);
    PushText("5");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"5", "5"}));
}

TEST_F(SdlWindow, AHeldKeyStopsWhenReleasedAndTypedKeysQueue) {
    // Held for a while with nothing reading: the press and one repeat wait, not a buffer full.
    for (SDL_Keycode sym : {SDLK_a, SDLK_UP}) {
        const char* text = sym == SDLK_a ? "a" : nullptr;
        for (int i = 0; i < 30; ++i) {
            PushKey(sym, KMOD_NONE, SDL_KEYDOWN, i > 0);
            if (text) PushText(text);
        }
        PushKey(sym, KMOD_NONE, SDL_KEYUP);
        const std::string key = text ? "a" : Ext(72);
        EXPECT_EQ(Keys(), (std::vector<std::string>{key, key})) << text;
    }
    // A repeat read by the program makes room for the next.
    PushKey(SDLK_DOWN);
    PushKey(SDLK_DOWN, KMOD_NONE, SDL_KEYDOWN, true);
    EXPECT_EQ(Keys().size(), 2u);
    PushKey(SDLK_DOWN, KMOD_NONE, SDL_KEYDOWN, true);
    PushKey(SDLK_DOWN, KMOD_NONE, SDL_KEYDOWN, true);
    EXPECT_EQ(Keys(), std::vector<std::string>{Ext(80)});
    // Keys typed one by one still queue up to fifteen.
    for (int i = 0; i < 20; ++i) PushText(std::string(1, static_cast<char>('a' + i)).c_str());
    EXPECT_EQ(Keys().size(), 15u);
}

TEST_F(SdlWindow, APressReleasedBeforeTheNextReadIsSeenOnce) {
    testing::ReadNudged(*Window);
    PushButton(SDL_BUTTON_LEFT, true, OffX + 20, OffY + 30);
    PushButton(SDL_BUTTON_LEFT, false, OffX + 20, OffY + 30);
    Window->Pump(PollKind::Mouse);
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 1) << "a tap shorter than a poll";
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 0);
    // Pressed and released during a pause: the read after it sees the click.
    PushButton(SDL_BUTTON_RIGHT, true, OffX + 20, OffY + 30);
    PushButton(SDL_BUTTON_RIGHT, false, OffX + 20, OffY + 30);
    WaitPoint(0.05);
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 2);
    EXPECT_EQ(testing::ReadNudged(*Window).Buttons, 0);
}

TEST_F(SdlWindow, AltEnterTogglesFullScreenAndDeliversNoKey) {
    auto fullScreen = [&] {
        return (SDL_GetWindowFlags(Window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    ASSERT_FALSE(fullScreen());
    PushKey(SDLK_RETURN, KMOD_LALT);
    PushKey(SDLK_RETURN, KMOD_LALT, SDL_KEYUP);
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(fullScreen());
    PushKey(SDLK_KP_ENTER, KMOD_RALT);
    EXPECT_TRUE(Keys().empty());
    EXPECT_FALSE(fullScreen());
    // Enter on its own still is Enter.
    PushKey(SDLK_RETURN);
    EXPECT_EQ(Keys(), std::vector<std::string>{"\r"});
}

struct MotionCase {
    int WindowX, WindowY;
    int DriverX, DriverY;
};

TEST_F(SdlWindow, MotionMapsWindowPixelsToDriverCoordinates) {
    const MotionCase cases[] = {
        {OffX, OffY, 0, 0},                          // the picture's top-left pixel
        {OffX + 1, OffY + 1, 0, 0},                  // still screen pixel (0, 0) at scale 2
        {OffX + 2, OffY + 2, 2, 1},                  // the next one
        {OffX + 200, OffY + 100, 200, 50},           // screen (100, 50)
        {OffX + 639, OffY + 399, 638, 199},          // the bottom-right screen pixel
        {OffX - 1, OffY - 1, 0, 0},                  // in the bars above and left
        {0, 0, 0, 0},                                // the window's corner
        {WinW - 1, WinH - 1, 638, 199},              // bars below and right
        {-40, 700, 0, 199},                          // outside the window while captured
    };
    for (const MotionCase& c : cases) {
        PushMotion(c.WindowX, c.WindowY);
        Window->Pump(PollKind::Mouse);
        const MouseStatus m = MouseReadStatus();
        EXPECT_EQ(m.X, c.DriverX) << "window " << c.WindowX << "," << c.WindowY;
        EXPECT_EQ(m.Y, c.DriverY) << "window " << c.WindowX << "," << c.WindowY;
    }
}

TEST_F(SdlWindow, MotionIsConfinedToTheDriverRanges) {
    MouseSetHorizontalRange(300, 100);
    MouseSetVerticalRange(20, 40);
    const MotionCase cases[] = {
        {OffX + 600, OffY + 300, 300, 40},  // screen (300, 150): beyond both maxima
        {OffX, OffY, 100, 20},              // screen (0, 0): below both minima
        {OffX + 200, OffY + 60, 200, 30},   // inside
    };
    for (const MotionCase& c : cases) {
        PushMotion(c.WindowX, c.WindowY);
        const MouseStatus m = MouseReadStatus();
        EXPECT_EQ(m.X, c.DriverX) << "window " << c.WindowX << "," << c.WindowY;
        EXPECT_EQ(m.Y, c.DriverY) << "window " << c.WindowX << "," << c.WindowY;
    }
}

TEST_F(SdlWindow, ButtonsMakeTheDriverMask) {
    struct Step {
        Uint8 Button;
        bool Down;
        int Mask;
    };
    const Step steps[] = {{SDL_BUTTON_LEFT, true, 1},    {SDL_BUTTON_RIGHT, true, 3},
                          {SDL_BUTTON_MIDDLE, true, 3},  {SDL_BUTTON_LEFT, false, 2},
                          {SDL_BUTTON_RIGHT, false, 0},  {SDL_BUTTON_MIDDLE, false, 0}};
    for (const Step& s : steps) {
        PushButton(s.Button, s.Down, OffX + 200, OffY + 100);
        Window->Pump(PollKind::Mouse);
        EXPECT_EQ(MousePeek().Buttons, s.Mask) << "button " << int(s.Button) << (s.Down ? " down" : " up");
    }
    // A press carries its own position.
    PushButton(SDL_BUTTON_LEFT, true, OffX + 20, OffY + 30);
    const MouseStatus m = MouseReadStatus();
    EXPECT_EQ(m.X, 20);
    EXPECT_EQ(m.Y, 15);
}

TEST_F(SdlWindow, ClosingTheWindowEndsTheRunAtOnceWithStatusZero) {
    PushMotion(OffX, OffY);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    PushKey(SDLK_ESCAPE);
    try {
        Window->Pump(PollKind::Mouse);
        FAIL() << "the close did not end the run";
    } catch (const RunOver& over) {
        EXPECT_EQ(over.Status, 0);
        EXPECT_EQ(over.Reason, "");
    }
    EXPECT_FALSE(KeyWaiting()) << "input after the close is not delivered";

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    EXPECT_THROW(InKey(), RunOver);
}

// A wait goes on through the window's own events, which are not input, and ends when input
// comes, with the input delivered. The user's key comes only once the wait has taken the other
// event in, so a wait that ended on that event finds no key.
TEST_F(SdlWindow, WaitForEndsOnInputAndDeliversItButNotOnOtherEvents) {
    std::thread user([] {
        SDL_Event moved{};
        moved.type = SDL_WINDOWEVENT;
        moved.window.event = SDL_WINDOWEVENT_MOVED;
        SDL_PushEvent(&moved);
        while (SDL_HasEvent(SDL_WINDOWEVENT)) std::this_thread::yield();
        PushKey(SDLK_ESCAPE);
    });
    Window->WaitFor(60);
    user.join();
    EXPECT_TRUE(KeyWaiting()) << "the wait ended before the key came";
    EXPECT_EQ(InKey(), "\x1b");
}

TEST_F(SdlWindow, PresentDrawsTheLetterboxedPictureAndThePointer) {
    const uint32_t black = Rgb(0, 0, 0), white = Rgb(255, 255, 255);
    const uint32_t red = Rgb(255, 0, 0), green = Rgb(0, 255, 0);
    SetDac(5, 63, 0, 0);
    SetDac(6, 0, 63, 0);
    ClearScreen(5);
    PSet(319, 199, 6);
    MouseReset();
    MouseShow();
    MouseSetPosition(200, 100);  // screen (100, 100)
    PresentNow();

    EXPECT_EQ(WindowPixel(OffX, OffY), red);
    EXPECT_EQ(WindowPixel(OffX + 1, OffY + 1), red);
    EXPECT_EQ(WindowPixel(OffX - 1, OffY), black) << "left bar";
    EXPECT_EQ(WindowPixel(OffX, OffY - 1), black) << "top bar";
    EXPECT_EQ(WindowPixel(OffX + 639, OffY + 399), green) << "the last screen pixel";
    EXPECT_EQ(WindowPixel(OffX + 637, OffY + 399), red);
    EXPECT_EQ(WindowPixel(OffX + 640, OffY + 399), black) << "right bar";
    EXPECT_EQ(WindowPixel(OffX + 639, OffY + 400), black) << "bottom bar";
    // The arrow's tip is outline, the pixel two rows down one right is fill.
    EXPECT_EQ(ScreenPixelInWindow(100, 100), black);
    EXPECT_EQ(ScreenPixelInWindow(101, 102), white);
    EXPECT_EQ(ScreenPixelInWindow(99, 100), red) << "left of the tip";
    EXPECT_EQ(Point(100, 100), 5) << "the pointer is never in the screen array";

    // The pointer moves: its old place shows the picture again.
    MouseSetPosition(400, 150);
    PresentNow();
    EXPECT_EQ(ScreenPixelInWindow(101, 102), red);
    EXPECT_EQ(ScreenPixelInWindow(201, 152), white);
    // Hidden, it is gone; a changed pixel far from it shows.
    MouseHide();
    PSet(10, 190, 6);
    PresentNow();
    EXPECT_EQ(ScreenPixelInWindow(201, 152), red);
    EXPECT_EQ(ScreenPixelInWindow(10, 190), green);
    // A palette change shows on every pixel.
    SetDac(5, 0, 0, 63);
    PresentNow();
    EXPECT_EQ(ScreenPixelInWindow(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(ScreenPixelInWindow(160, 100), Rgb(0, 0, 255));
}

TEST_F(SdlWindow, AResizedWindowIsDrawnAgainAtTheScaleThatFits) {
    SetDac(5, 63, 0, 0);
    ClearScreen(5);
    PresentNow();
    // 700 x 450: scale 2, bars of 30 and 25.
    SDL_SetWindowSize(Window->Window(), 700, 450);
    Window->Pump(PollKind::Mouse);
    EXPECT_EQ(WindowPixel(30, 25), Rgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(669, 424), Rgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(29, 25), Rgb(0, 0, 0));
    EXPECT_EQ(WindowPixel(0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(WindowPixel(670, 449), Rgb(0, 0, 0));
    PushMotion(30 + 2 * 10, 25 + 2 * 5);
    const MouseStatus m = MouseReadStatus();
    EXPECT_EQ(m.X, 20);
    EXPECT_EQ(m.Y, 5);
    // 1000 x 700: scale 3, bars of 20 and 50.
    SDL_SetWindowSize(Window->Window(), 1000, 700);
    Window->Pump(PollKind::Mouse);
    EXPECT_EQ(Window->Layout().Width, 960);
    EXPECT_EQ(WindowPixel(20, 50), Rgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(19, 50), Rgb(0, 0, 0));
}

class SdlWarp : public SdlWindow {
protected:
    void SetUp() override { Open(SquareWindow(true)); }
};

TEST_F(SdlWarp, SetPositionMovesTheOsPointerWithoutBeingPulledBack) {
    // Motion the user made before the program set the position is overtaken by it, and the
    // motion the warp itself causes does not round driver x 321 to a whole screen pixel.
    PushMotion(OffX + 10, OffY + 10);
    MouseSetPosition(321, 51);
    Window->Pump(PollKind::Mouse);
    EXPECT_EQ(MousePeek().X, 321);
    EXPECT_EQ(MousePeek().Y, 51);
    // The user's next motion is followed as ever.
    PushMotion(OffX + 100, OffY + 40);
    Window->Pump(PollKind::Mouse);
    EXPECT_EQ(MousePeek().X, 100);
    EXPECT_EQ(MousePeek().Y, 20);
}

TEST(SdlRun, RunInWindowReturnsTheRunsStatus) {
    testing::UseOffscreenVideo();
    EXPECT_EQ(RunInWindow([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        for (;;) MouseReadStatus();
    }), 0) << "the window closed";
    EXPECT_EQ(RunInWindow([] {}), 0) << "the program returned";
    EXPECT_EQ(RunInWindow([] {
        // The fatal text waits for a key; one is already typed.
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&key);
        FatalText("LostFile");
    }), 1);
}

TEST(SystemFont, EveryPrintableCodeHasItsOwnVisibleGlyph) {
    std::set<std::string> seen;
    for (int code = 33; code <= 126; ++code) {
        const uint8_t* g = SystemGlyph(code);
        const std::string rows(g, g + 8);
        EXPECT_NE(rows, std::string(8, '\0')) << "code " << code << " is blank";
        EXPECT_TRUE(seen.insert(rows).second) << "code " << code << " repeats another glyph";
    }
    for (int code : {32, 0, 31, 127, 128, 255, -1})
        EXPECT_EQ(std::string(SystemGlyph(code), SystemGlyph(code) + 8), std::string(8, '\0')) << "code " << code;
}

}  // namespace
}  // namespace moxil
