// The window system's connection behind an SDL window, for waiting on it directly.
#pragma once
#include <SDL.h>

namespace moxil {

// The file descriptor of the X display connection `window` lives on, or -1 when the window is
// not on X (or the connection cannot be had).
int DisplayConnection(SDL_Window* window);

}  // namespace moxil
