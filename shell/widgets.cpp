// The shared widgets: mouse driver wrapper, pauses, boxes, the saved rectangle, animations and
// the desktop.
#include "shell/widgets.h"

#include <cstdio>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/errors.h"
#include "platform/mouse.h"
#include "platform/numbers.h"
#include "platform/run_over.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/text_screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"

namespace moxil {
namespace {

constexpr float SecondsPerDay = 86400.0f;

// The driver's absence ends the program with its message one line down the text screen.
[[noreturn]] void NoMouseDriver() { FatalText("Mouse Driver Could Not Be Loaded", 1); }

}  // namespace

void MouseDriver(int fn, int a, int b, int c, int d) {
    switch (fn) {
        case 0:  // reset: the driver answers -1 when it is there
            if (MouseReset() != -1) NoMouseDriver();
            break;
        case 1:
            MouseShow();
            break;
        case 2:
            MouseHide();
            break;
        case 3: {  // status: the driver's x runs 0..639 on this screen, so it is halved
            const MouseStatus m = MouseReadStatus();
            Shared.MouseButtons = static_cast<int16_t>(m.Buttons);
            Shared.MouseX = static_cast<int16_t>(RoundHalfEven(m.X / 2.0));
            Shared.MouseY = static_cast<int16_t>(m.Y);
            break;
        }
        case 4:
            MouseSetPosition(a, b);
            break;
        case 7:  // confinement: horizontal range, then vertical
            MouseSetHorizontalRange(a, b);
            MouseSetVerticalRange(c, d);
            break;
        case 9:  // a status line for debugging
            PrintAt(21, 1, "X:" + Str(Shared.MouseX) + "  Y:" + Str(Shared.MouseY) + "   B:" +
                               Str(Shared.MouseButtons));
            break;
        default:
            SetTextScreen();
            PrintLine("Error!!  Wrong Mouse Command");
            break;
    }
}

std::string WaitForKey() {
    for (;;)
        if (std::string key = InKey(); !key.empty()) return key;
}

float SecondsSince(float start) {
    float elapsed = Timer() - start;
    // The clock went back: midnight has passed, and the seconds since then count on.
    if (elapsed < 0) elapsed += SecondsPerDay;
    return elapsed;
}

void Delay(float seconds) {
    // The shortest pause was a counted loop rather than a clock wait.
    if (seconds == 0.0005f) {
        IdleLoop(20001);
        return;
    }
    const float start = Timer();
    for (;;) {
        if (seconds <= 0) return;
        const float elapsed = SecondsSince(start);
        if (elapsed >= seconds) return;
        Pause(seconds - elapsed);
    }
}

void DrawBox(int x1, int y1, int x2, int y2, int style) {
    int topLeft = 0, bottomRight = 0;
    switch (style) {
        case 0: topLeft = LightEdge, bottomRight = DarkEdge; break;
        case 1: topLeft = DarkEdge, bottomRight = LightEdge; break;
        case 2: topLeft = LightEdge, bottomRight = DarkEdge; break;
        case 3: topLeft = DarkEdge, bottomRight = LightEdge; break;
        default: break;
    }
    if (style == 0 || style == 3) BoxFill(x1, y1, x2, y2, FaceColour);
    // The edges in this order decide the corners: the top-right and bottom-left corners take
    // the bottom-right colour.
    Line(x1, y1, x2, y1, topLeft);
    Line(x1, y1, x1, y2, topLeft);
    Line(x2, y2, x2, y1, bottomRight);
    Line(x2, y2, x1, y2, bottomRight);
}

void Backdrop(int x1, int y1, int x2, int y2, BackdropOp op) {
    MouseDriver(2);
    if (op == BackdropOp::Get) {
        // Half a word per pixel of the rectangle grown by one each way, and one word more: room
        // for the block image's header. The array cannot pass 32,768 words.
        const long words = RoundHalfEven(static_cast<double>(x2 - x1 + 2) * (y2 - y1 + 2) / 2.0) + 1;
        if (words < 1 || words > 32768) {
            RaiseError(RunError::SubscriptOutOfRange);
        } else {
            Shared.BackdropBuffer.assign(static_cast<size_t>(words), 0);
            GetBlock(x1, y1, x2, y2, Shared.BackdropBuffer);
        }
    } else {
        PutBlock(x1, y1, Shared.BackdropBuffer, PutAction::Copy);
    }
    MouseDriver(1);
}

void PressButton(int x1, int y1, int x2, int y2) {
    MouseDriver(2);
    DrawBox(x1, y1, x2, y2, 1);
    MouseDriver(1);
    Delay(0.125f);
    MouseDriver(2);
    DrawBox(x1, y1, x2, y2, 2);
    MouseDriver(1);
}

void ZoomBox(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    x1 = static_cast<int16_t>(x1 + 1);
    x2 = static_cast<int16_t>(x2 - 1);
    y1 = static_cast<int16_t>(y1 + 1);
    y2 = static_cast<int16_t>(y2 - 1);
    const int cx = CInt((x2 - x1) / 2.0 + x1), cy = CInt((y2 - y1) / 2.0 + y1);
    const double hw = cx - x1, hh = cy - y1;
    for (int k = 5; k >= 1; --k) {
        DrawBox(CInt(cx - hw / k + 2), CInt(cy - hh / k + 2), CInt(cx + hw / k - 2),
                CInt(cy + hh / k - 2), 0);
        IdleLoop(5001);
    }
}

void DrawDesktop(int n) {
    MouseDriver(2);
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 12; ++j) PutBlock(15 * i, 15 * j, Shared.BgTile, PutAction::Copy);
    DrawBox(0, 0, 315, 10, 0);
    if (n >= 1 && n < static_cast<int>(Shared.MenuTitles.size()))
        Font(Shared.MenuTitles[static_cast<size_t>(n)], 5, 2, 227);
    else
        RaiseError(RunError::SubscriptOutOfRange);
    MouseDriver(1);
}

}  // namespace moxil
