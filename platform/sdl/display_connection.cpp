// The X connection behind an SDL window, read from SDL's window-manager information (kept apart:
// the X headers define names that clash with ours), and the atoms SDL asks of each connection it
// opens, fetched in one round trip.
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The atoms SDL's X driver looks up while it starts and opens a window. It asks for each one by
// itself, a round trip apiece, which is a third of the time it takes to start. Xlib keeps the
// atoms a connection has been told in a cache of its own and answers from there, so asking for
// all of them together as the connection opens answers each later request with no round trip.
// A name missing here is only asked for as before.
const char* const StartAtoms[] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_NAME", "WM_LOCALE_NAME", "STRING", "UTF8_STRING",
    "PRIMARY", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FOCUSED", "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_ALLOWED_ACTIONS",
    "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_ICON", "_NET_WM_PING",
    "_NET_WM_WINDOW_OPACITY", "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_FRAME_EXTENTS",
    "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_BYPASS_COMPOSITOR", "_SDL_WAKEUP", "XKLAVIER_STATE", "EDID",
    "XdndEnter", "XdndPosition", "XdndStatus", "XdndTypeList", "XdndActionCopy", "XdndDrop", "XdndFinished",
    "XdndSelection", "XdndAware",
};
constexpr int StartAtomCount = sizeof StartAtoms / sizeof StartAtoms[0];

}  // namespace

// Every connection the process opens goes through here: Xlib's own opening, then one request for
// all of the atoms above.
extern "C" Display* XOpenDisplay(const char* name) {
    using Open = Display* (*)(const char*);
    static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    Display* display = open ? open(name) : nullptr;
    if (display) {
        Atom atoms[StartAtomCount];
        XInternAtoms(display, const_cast<char**>(StartAtoms), StartAtomCount, False, atoms);
    }
    return display;
}
#endif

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
