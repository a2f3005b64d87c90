// The shared widgets every screen is built from: the mouse driver wrapper, the clock pause, the
// bevelled box, the one saved screen rectangle, the button press and growing-box animations, and
// the desktop. Drop-down menus are in widgets_menus.h.
#pragma once
#include <cstdint>
#include <string>

namespace moxil {

// Interface colours of boxes.
constexpr int FaceColour = 24, LightEdge = 27, DarkEdge = 21;

// The mouse driver by function number: 0 reset (no driver ends the program), 1 show, 2 hide,
// 3 status into MouseX/MouseY/MouseButtons, 4 set position (a, b), 7 ranges a..b and c..d,
// 9 the status line at text row 21. Any other number shows a complaint on the text screen.
void MouseDriver(int fn, int a = 0, int b = 0, int c = 0, int d = 0);

// Waits until a key is pressed (mouse buttons do not count) and returns it.
std::string WaitForKey();
// Waits `seconds` on the clock; 0.0005 exactly is a counted idle loop instead.
void Delay(float seconds);
// Seconds from a Timer() reading until now, across midnight.
float SecondsSince(float start);

// Style 0 raised button, 1 sunken frame, 2 raised frame, 3 sunken panel; others a black outline.
void DrawBox(int x1, int y1, int x2, int y2, int style);

// Get saves (x1,y1)-(x2,y2) into the one BackdropBuffer; Put draws it back at (x1, y1), x2 and
// y2 unused.
enum class BackdropOp { Get, Put };
void Backdrop(int x1, int y1, int x2, int y2, BackdropOp op);

// A button pushed in and let out again.
void PressButton(int x1, int y1, int x2, int y2);

// A box growing out of the rectangle's centre; the caller's rectangle shrinks by one pixel on
// every side.
void ZoomBox(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);

// The wallpaper of BgTile, the menu bar and title row n (1..4) of MenuTitles.
void DrawDesktop(int n);

}  // namespace moxil
