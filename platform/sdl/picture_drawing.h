// Drawing a frame into a 32-bit window surface: the palette mapped into the surface's format,
// the pointer composited over the picture, and every screen pixel widened into its letterbox
// block with nearest neighbour.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/sdl/window_geometry.h"

namespace moxil {

// The colours a present writes: the 256 palette entries and the pointer's outline and fill,
// each already in the target's 32-bit pixel format.
struct PresentColours {
    std::array<uint32_t, 256> Palette{};
    uint32_t Outline = 0, Fill = 0;
};

// Widens the 6-bit palette to 8 bits and maps it, with a black outline and white fill for the
// pointer, into `format`.
void MapPresentColours(const DacPalette& palette, const SDL_PixelFormat* format, PresentColours& out);

// A part of the screen, in screen pixels, half-open: columns X0..X1-1, rows Y0..Y1-1.
struct ScreenArea {
    int X0 = 0, Y0 = 0, X1 = ScreenWidth, Y1 = ScreenHeight;
};
inline bool Empty(const ScreenArea& a) { return a.X0 >= a.X1 || a.Y0 >= a.Y1; }
inline ScreenArea Intersect(const ScreenArea& a, const ScreenArea& b) {
    return {std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1), std::min(a.Y1, b.Y1)};
}
inline ScreenArea Union(const ScreenArea& a, const ScreenArea& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {std::min(a.X0, b.X0), std::min(a.Y0, b.Y0), std::max(a.X1, b.X1), std::max(a.Y1, b.Y1)};
}
// The window rectangle that `area` of the screen covers in `box`.
SDL_Rect WindowRect(const Letterbox& box, const ScreenArea& area);

// Converts `area` of the frame (and the pointer over it, when visible) and writes it into the
// 32-bit pixels of a window surface (`window` its top-left pixel, `pitch` bytes per row) inside
// the letterbox `box`, which must lie within the surface.
void DrawPicture(const Frame& frame, const PresentColours& colours, const Letterbox& box, uint8_t* window,
                 int pitch, ScreenArea area = {});

}  // namespace moxil
