// The X connection behind an SDL window, read from SDL's window-manager information (kept apart:
// the X headers define names that clash with ours), and what SDL asks of the connection it opens
// for its windows (atoms, which extensions there are), fetched in one round trip.
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib-xcb.h>
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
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

// The extensions SDL's X driver, the libraries it calls and the band ask about, each once or more,
// a round trip a question: asked together with the atoms, then answered from here.
const char* const StartExtensions[] = {"RANDR", "Generic Event Extension", "XInputExtension", "XFIXES", "MIT-SHM"};
constexpr int StartExtensionCount = sizeof StartExtensions / sizeof StartExtensions[0];

struct ExtensionAnswer {
    bool Known = false;  // the server answered
    bool Present = false;
    int Major = 0, FirstEvent = 0, FirstError = 0;
};

// The connection whose answers are kept: the first one opened while no other is open. SDL opens a
// second one beside it only to wake its own waits; that one asks for none of this.
Display* Answered = nullptr;
ExtensionAnswer Answers[StartExtensionCount];
int OpenConnections = 0;

void AskAtOnce(Display* display) {
    xcb_connection_t* connection = XGetXCBConnection(display);
    xcb_query_extension_cookie_t cookies[StartExtensionCount];
    for (int i = 0; i < StartExtensionCount; ++i)
        cookies[i] = xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(StartExtensions[i])),
                                         StartExtensions[i]);
    // The atoms' round trip brings the extensions' answers in with it.
    Atom atoms[StartAtomCount];
    XInternAtoms(display, const_cast<char**>(StartAtoms), StartAtomCount, False, atoms);
    for (int i = 0; i < StartExtensionCount; ++i) {
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookies[i], nullptr);
        Answers[i] = reply ? ExtensionAnswer{true, reply->present != 0, reply->major_opcode, reply->first_event,
                                             reply->first_error}
                           : ExtensionAnswer{};
        std::free(reply);
    }
    Answered = display;
}

}  // namespace

// Every connection the process opens goes through here: Xlib's own opening, then, for the first
// connection, one request for all of the atoms and extensions above.
extern "C" Display* XOpenDisplay(const char* name) {
    using Open = Display* (*)(const char*);
    static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    Display* display = open ? open(name) : nullptr;
    if (!display) return nullptr;
    if (OpenConnections++ == 0) AskAtOnce(display);
    return display;
}

extern "C" int XCloseDisplay(Display* display) {
    using Close = int (*)(Display*);
    static const Close close = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "XCloseDisplay"));
    if (display == Answered) Answered = nullptr;
    if (display && OpenConnections > 0) --OpenConnections;
    return close ? close(display) : 0;
}

// Answers the questions asked at the opening from what the server said then (an extension's
// presence and numbers do not change while a connection lasts); others go to the server.
extern "C" Bool XQueryExtension(Display* display, _Xconst char* name, int* major, int* firstEvent, int* firstError) {
    using Query = Bool (*)(Display*, _Xconst char*, int*, int*, int*);
    static const Query query = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XQueryExtension"));
    if (display && display == Answered && name) {
        for (int i = 0; i < StartExtensionCount; ++i) {
            if (!Answers[i].Known || std::strcmp(name, StartExtensions[i]) != 0) continue;
            *major = Answers[i].Major;
            *firstEvent = Answers[i].FirstEvent;
            *firstError = Answers[i].FirstError;
            return Answers[i].Present ? True : False;
        }
    }
    return query ? query(display, name, major, firstEvent, firstError) : False;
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
