// The window system's connection behind an SDL window, for waiting on it directly.
#pragma once
#include <SDL.h>

namespace moxil {

struct DisplayConnection {
    int Fd = -1;               // the X connection's file descriptor; -1 when not on X
    void* Display = nullptr;   // the client's end of it
};

// The X display connection `window` lives on; Fd is -1 when the window is not on X.
DisplayConnection ConnectionOf(SDL_Window* window);
// Whether events already read from the connection wait in the client's queue (no I/O).
bool EventsQueued(const DisplayConnection& connection);

}  // namespace moxil
