// The mouse driver model.
#include "platform/mouse.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/system.h"

namespace moxil {
namespace {

struct DriverState {
    int X = 320, Y = 100, Buttons = 0;
    int MinX = 0, MaxX = 639, MinY = 0, MaxY = 199;
    // The driver's visibility counter: the pointer shows at 0, each hide takes one away, each
    // show gives one back but never above 0. A reset leaves it at -1 (hidden).
    int Visibility = -1;
    bool Present = true;
    // Buttons pressed since the last status read: the next read sees them down even when they
    // came up again before it, as a driver's press count would tell a polling program.
    int Latched = 0;
};

DriverState Mouse;
// What the last status read returned.
MouseStatus LastRead;

void Confine() {
    Mouse.X = std::clamp(Mouse.X, Mouse.MinX, Mouse.MaxX);
    Mouse.Y = std::clamp(Mouse.Y, Mouse.MinY, Mouse.MaxY);
}

void Warp() { CurrentBackend().WarpPointer(Mouse.X, Mouse.Y); }

}  // namespace

int MouseReset() {
    if (!Mouse.Present) return 0;
    const DriverState before = Mouse;
    Mouse = DriverState{};
    // A reset does not lift the user's fingers, nor forget a press not yet read.
    Mouse.Buttons = before.Buttons;
    Mouse.Latched = before.Latched;
    Mouse.Present = before.Present;
    PointerChanged();
    Warp();
    return -1;
}

void MouseShow() {
    if (Mouse.Visibility < 0) ++Mouse.Visibility;
    PointerChanged();
}

void MouseHide() {
    --Mouse.Visibility;
    PointerChanged();
}

MouseStatus MouseReadStatus() {
    YieldPoint(PollKind::Mouse);
    const MouseStatus read{Mouse.Buttons | Mouse.Latched, Mouse.X, Mouse.Y};
    if (read.Buttons != LastRead.Buttons || read.X != LastRead.X || read.Y != LastRead.Y) NoteInputTaken();
    LastRead = read;
    Mouse.Latched = 0;
    return LastRead;
}

// Function 4: the position is confined like motion is.
void MouseSetPosition(int x, int y) {
    Mouse.X = x;
    Mouse.Y = y;
    Confine();
    PointerChanged();
    Warp();
}

// Functions 7 and 8: the bounds come in either order and the pointer moves inside them at once.
void MouseSetHorizontalRange(int a, int b) {
    Mouse.MinX = std::min(a, b);
    Mouse.MaxX = std::max(a, b);
    Confine();
    PointerChanged();
    Warp();
}

void MouseSetVerticalRange(int a, int b) {
    Mouse.MinY = std::min(a, b);
    Mouse.MaxY = std::max(a, b);
    Confine();
    PointerChanged();
    Warp();
}

bool MousePointerVisible() { return Mouse.Visibility == 0; }
MouseStatus MousePeek() { return {Mouse.Buttons, Mouse.X, Mouse.Y}; }

bool MouseStatusPending() {
    return Mouse.Latched || Mouse.Buttons != LastRead.Buttons || Mouse.X != LastRead.X || Mouse.Y != LastRead.Y;
}

void MouseMoveTo(int driverX, int driverY) {
    Mouse.X = driverX;
    Mouse.Y = driverY;
    Confine();
    PointerChanged();
}

void MouseSetButtons(int buttons) {
    buttons &= 3;
    Mouse.Latched |= buttons & ~Mouse.Buttons;
    Mouse.Buttons = buttons;
}
void MouseForgetPresses() { Mouse.Latched = 0; }
void MouseSetDriverPresent(bool present) { Mouse.Present = present; }
void ResetMouse() {
    Mouse = DriverState{};
    LastRead = MousePeek();
}

}  // namespace moxil
