// The mouse driver as programs of its day saw it: a position in driver coordinates (x 0..639,
// y 0..199), a button mask, a show/hide counter and a confinement rectangle. The backend feeds
// motion and buttons in; the suite reads them only through a status call.
#pragma once

namespace moxil {

struct MouseStatus {
    int Buttons = 0;  // 1 left, 2 right, 3 both
    int X = 0;        // driver x, 0..639
    int Y = 0;        // driver y, 0..199
};

// Function 0: resets the driver (pointer hidden, centred, full ranges). Returns -1 when a driver
// answers, 0 when none is installed.
int MouseReset();
void MouseShow();  // function 1
void MouseHide();  // function 2
// Function 3: a yield point; the backend's pending input arrives first.
MouseStatus MouseReadStatus();
void MouseSetPosition(int x, int y);          // function 4
void MouseSetHorizontalRange(int a, int b);   // function 7
void MouseSetVerticalRange(int a, int b);     // function 8

bool MousePointerVisible();
// Status as it stands, without a poll (for drawing the pointer and for tests).
MouseStatus MousePeek();
// Whether the next status read would return something the last one did not.
bool MouseStatusPending();

// Backend side: the user moved the pointer or pressed buttons. Motion is clamped to the ranges.
void MouseMoveTo(int driverX, int driverY);
// A button pressed here is seen down by the next status read, even if it is up again by then.
void MouseSetButtons(int buttons);
// Presses not read yet are forgotten: a click the program never looked at leaves no trace.
void MouseForgetPresses();
// Whether a driver answers the next reset (tests of the "no driver" path turn it off).
void MouseSetDriverPresent(bool present);
void ResetMouse();

}  // namespace moxil
