// The X connection behind an SDL window, read from SDL's window-manager information (kept apart:
// the X headers define names that clash with ours).
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>

namespace moxil {

DisplayConnection ConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return {ConnectionNumber(info.info.x11.display), info.info.x11.display};
#else
    (void)window;
#endif
    return {};
}

bool EventsQueued(const DisplayConnection& connection) {
#if defined(SDL_VIDEO_DRIVER_X11)
    return connection.Display && XEventsQueued(static_cast<::Display*>(connection.Display), QueuedAlready) > 0;
#else
    (void)connection;
    return false;
#endif
}

}  // namespace moxil
