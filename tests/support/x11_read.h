// What an X window shows, read back from the X server: the picture the band present sent, not a
// copy in the program's memory. Kept apart: the X headers define names that clash with gtest's.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace moxil::testing {

// The window's pixels as 0xRRGGBB, rows from the top; empty when the window is not on X.
struct XPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};
XPicture ReadXWindow(SDL_Window* window);
// One pixel of it, as 0xRRGGBB.
uint32_t ReadXPixel(SDL_Window* window, int x, int y);
// The window's size as the X server has it; false when it is not on X.
bool XWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace moxil::testing
