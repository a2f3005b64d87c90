// The band present on X. A band is as wide as the picture and holds whole screen rows, at least
// 24 window rows of them; a part of the picture is drawn into it a band at a time and each band
// goes to the window by XShmPutImage, which the server reads straight from the shared memory. The
// shared memory holds two bands, used in turn: one is drawn into while the server reads the
// other, and a band is drawn into again only once the server has answered a request sent after
// its last put, by when it has finished reading it. A part of a few kilobytes, such as the
// pointer's, is drawn whole into one band at its own width and goes by one plain XPutImage,
// which copies it into the request at once. Without the shared-memory extension (a remote
// display) every band goes by a plain put.
#include "platform/sdl/x11_band.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/Xlib-xcb.h>
#include <X11/extensions/XShm.h>
#include <xcb/xcb.h>
#include <sys/ipc.h>
#include <sys/shm.h>
// Xlib's internals (its output buffer) come with macros of these names.
#undef min
#undef max
#endif

namespace moxil {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Window rows a band holds at least; a screen row's block is never split between two bands.
constexpr int BandRows = 24;
// Parts of at most this many bytes go by a plain put: copying them is cheaper than a round trip.
constexpr int SmallPutBytes = 32 * 1024;

// XShmAttach fails asynchronously; an error handler of our own catches it during one sync.
bool AttachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
    AttachFailed = true;
    return 0;
}

}  // namespace

struct X11Band::State {
    Display* Dpy = nullptr;
    Window Win = 0;
    Visual* Vis = nullptr;
    int Depth = 0;
    GC Gc = nullptr;
    bool Shm = false;         // the server has the shared-memory extension
    XImage* Image = nullptr;  // both bands, one above the other
    XShmSegmentInfo Segment{};
    bool Attached = false;
    std::vector<uint8_t> Plain;  // the bands' memory when it is not shared
    xcb_connection_t* Connection = nullptr;
    int Next = 0;  // the band drawn into next
    // Per band: the request sent after its last shared put, while its answer is awaited.
    xcb_get_input_focus_cookie_t Read[2]{};
    bool Reading[2]{};

    int Rows() const { return Image->height / 2; }

    // Waits until the server has read band `band`.
    void AwaitRead(int band) {
        if (!Reading[band]) return;
        Reading[band] = false;
        std::free(xcb_get_input_focus_reply(Connection, Read[band], nullptr));
    }

    // The band to draw into next, once the server has read it; its number in `band`.
    uint8_t* TakeBand(int& band) {
        band = Next;
        Next = 1 - band;
        AwaitRead(band);
        return reinterpret_cast<uint8_t*>(Image->data) + static_cast<ptrdiff_t>(band) * Rows() * Image->bytes_per_line;
    }

    void Release() {
        AwaitRead(0);
        AwaitRead(1);
        if (Image) {
            Image->data = nullptr;  // the memory is ours, not Xlib's
            XDestroyImage(Image);
            Image = nullptr;
        }
        if (Attached) {
            XShmDetach(Dpy, &Segment);
            XSync(Dpy, False);
            Attached = false;
        }
        if (Segment.shmaddr) {
            shmdt(Segment.shmaddr);
            Segment.shmaddr = nullptr;
        }
        Plain.clear();
        Plain.shrink_to_fit();
    }
};

std::unique_ptr<X11Band> X11Band::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return nullptr;
    auto state = std::make_unique<State>();
    state->Dpy = info.info.x11.display;
    state->Win = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(state->Dpy, state->Win, &attributes)) return nullptr;
    state->Vis = attributes.visual;
    state->Depth = attributes.depth;
    // Pixels of 32 bits in the visual's depth, so that a band is an array of 32-bit words.
    int formats = 0;
    bool wide = false;
    if (XPixmapFormatValues* list = XListPixmapFormats(state->Dpy, &formats)) {
        for (int i = 0; i < formats; ++i)
            if (list[i].depth == state->Depth) wide = list[i].bits_per_pixel == 32;
        XFree(list);
    }
    const uint32_t format = SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(state->Vis->red_mask),
                                                       static_cast<Uint32>(state->Vis->green_mask),
                                                       static_cast<Uint32>(state->Vis->blue_mask), 0);
    if (!wide || format == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
    // Whether the server has the extension at all (its version is not needed: one round trip).
    state->Shm = XShmQueryExtension(state->Dpy) == True;
    XGCValues values{};
    values.graphics_exposures = False;
    state->Gc = XCreateGC(state->Dpy, state->Win, GCGraphicsExposures, &values);
    if (!state->Gc) return nullptr;
    state->Connection = XGetXCBConnection(state->Dpy);
    return std::unique_ptr<X11Band>(new X11Band(std::move(state), format));
}

X11Band::X11Band(std::unique_ptr<State> state, uint32_t format) : X(std::move(state)), PixelFormat(format) {}

X11Band::~X11Band() {
    X->Release();
    XFreeGC(X->Dpy, X->Gc);
}

bool X11Band::Reserve(int width, int rows) {
    if (X->Image && X->Image->width >= width && X->Rows() >= rows) return true;
    width = std::max(width, X->Image ? X->Image->width : 0);
    rows = 2 * std::max(rows, X->Image ? X->Rows() : 0);
    X->Release();
    X->Next = 0;
    const size_t bytes = static_cast<size_t>(width) * rows * 4;
    if (X->Shm) {
        X->Image = XShmCreateImage(X->Dpy, X->Vis, static_cast<unsigned>(X->Depth), ZPixmap, nullptr, &X->Segment,
                                   static_cast<unsigned>(width), static_cast<unsigned>(rows));
        const int id = X->Image ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
        if (id >= 0) {
            X->Segment.shmid = id;
            X->Segment.shmaddr = static_cast<char*>(shmat(id, nullptr, 0));
            X->Segment.readOnly = True;
            if (X->Segment.shmaddr == reinterpret_cast<char*>(-1)) X->Segment.shmaddr = nullptr;
            if (X->Segment.shmaddr) {
                AttachFailed = false;
                XErrorHandler previous = XSetErrorHandler(NoteAttachError);
                XShmAttach(X->Dpy, &X->Segment);
                XSync(X->Dpy, False);
                XSetErrorHandler(previous);
                X->Attached = !AttachFailed;
            }
            // Marked for removal now: it goes when both ends have let go, however the program ends.
            shmctl(id, IPC_RMID, nullptr);
        }
        if (X->Attached) {
            X->Image->data = X->Segment.shmaddr;
            return true;
        }
        // A server that cannot share memory with us (another machine's): plain puts from now on.
        X->Release();
        X->Shm = false;
    }
    X->Plain.assign(bytes, 0);
    X->Image = XCreateImage(X->Dpy, X->Vis, static_cast<unsigned>(X->Depth), ZPixmap, 0,
                            reinterpret_cast<char*>(X->Plain.data()), static_cast<unsigned>(width),
                            static_cast<unsigned>(rows), 32, width * 4);
    return X->Image != nullptr;
}

void X11Band::FillBars(int windowWidth, int windowHeight, const Letterbox& box) {
    XSetForeground(X->Dpy, X->Gc, BlackPixel(X->Dpy, DefaultScreen(X->Dpy)));
    const int w = box.Width, h = box.Height;
    const XRectangle bars[] = {
        {0, 0, static_cast<unsigned short>(windowWidth), static_cast<unsigned short>(std::max(0, box.OffsetY))},
        {0, static_cast<short>(box.OffsetY + h), static_cast<unsigned short>(windowWidth),
         static_cast<unsigned short>(std::max(0, windowHeight - box.OffsetY - h))},
        {0, static_cast<short>(box.OffsetY), static_cast<unsigned short>(std::max(0, box.OffsetX)),
         static_cast<unsigned short>(h)},
        {static_cast<short>(box.OffsetX + w), static_cast<short>(box.OffsetY),
         static_cast<unsigned short>(std::max(0, windowWidth - box.OffsetX - w)), static_cast<unsigned short>(h)}};
    for (const XRectangle& bar : bars)
        if (bar.width > 0 && bar.height > 0) XFillRectangle(X->Dpy, X->Win, X->Gc, bar.x, bar.y, bar.width, bar.height);
}

void X11Band::Send(int band, int pitch, int x, int y, int width, int height) {
    // An image of the band's memory with rows `pitch` pixels apart, its top-left pixel sent to (x, y).
    char* pixels = X->Image->data + static_cast<ptrdiff_t>(band) * X->Rows() * X->Image->bytes_per_line;
    const bool shared = X->Attached && width * height * 4 > SmallPutBytes;
    XImage* image = shared ? XShmCreateImage(X->Dpy, X->Vis, static_cast<unsigned>(X->Depth), ZPixmap, pixels,
                                             &X->Segment, static_cast<unsigned>(pitch), static_cast<unsigned>(height))
                           : XCreateImage(X->Dpy, X->Vis, static_cast<unsigned>(X->Depth), ZPixmap, 0, pixels,
                                          static_cast<unsigned>(pitch), static_cast<unsigned>(height), 32, pitch * 4);
    if (!image) return;
    if (shared)
        XShmPutImage(X->Dpy, X->Win, X->Gc, image, 0, 0, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), False);
    else
        XPutImage(X->Dpy, X->Win, X->Gc, image, 0, 0, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    image->data = nullptr;  // the band's memory, not Xlib's
    XDestroyImage(image);
    if (!shared) return;
    // The server takes a client's requests in order: once it answers this one it has read the
    // band. Unlike waiting for a completion event, this cannot hang when the put fails (the window
    // gone). The answer is taken when the band is next drawn into; meanwhile the other band is.
    X->Read[band] = xcb_get_input_focus(X->Connection);
    X->Reading[band] = true;
    xcb_flush(X->Connection);
}

void X11Band::Draw(const Frame& frame, const PresentColours& colours, const Letterbox& box, const ScreenArea& part) {
    const ScreenArea area = Intersect(part, ScreenArea{});
    if (Empty(area)) return;
    const int left = box.ColumnStart(area.X0), width = box.ColumnStart(area.X1) - left;
    const int tallestBlock = (box.Height + ScreenHeight - 1) / ScreenHeight;
    if (width <= 0 || !Reserve(width, std::max(BandRows, tallestBlock))) return;
    const int top = box.RowStart(area.Y0), height = box.RowStart(area.Y1) - top;
    if (height <= 0) return;
    const size_t bandBytes = static_cast<size_t>(X->Image->bytes_per_line) * X->Rows();
    if (static_cast<size_t>(width) * height * 4 <= bandBytes) {
        // A small part (the pointer's) is drawn whole into one band, its rows packed at its own
        // width, and goes by one put rather than one a band.
        int band = 0;
        uint8_t* memory = X->TakeBand(band);
        Letterbox inPart = box;
        inPart.OffsetX -= left;
        inPart.OffsetY -= top;
        DrawPicture(frame, colours, inPart, memory, width * 4, area);
        Send(band, width, left, top, width, height);
        return;
    }
    const int rows = X->Rows();
    for (int y0 = area.Y0; y0 < area.Y1;) {
        const int bandTop = box.RowStart(y0);
        int y1 = y0 + 1;
        while (y1 < area.Y1 && box.RowStart(y1 + 1) - bandTop <= rows) ++y1;
        // The band's first pixel is the window's (left, bandTop): the letterbox moved by as much.
        Letterbox inBand = box;
        inBand.OffsetX -= left;
        inBand.OffsetY -= bandTop;
        int band = 0;
        uint8_t* memory = X->TakeBand(band);
        DrawPicture(frame, colours, inBand, memory, X->Image->bytes_per_line, {area.X0, y0, area.X1, y1});
        const int bandHeight = box.RowStart(y1) - bandTop;
        if (bandHeight > 0) Send(band, X->Image->width, left, bandTop, width, bandHeight);
        y0 = y1;
    }
}

void X11Band::Flush() {
    // Xlib's flush also reads the connection, which the wait that follows does anyway: it is only
    // called when Xlib still holds requests (a put it copied into its buffer, the bars).
    if (X->Dpy->bufptr != X->Dpy->buffer) XFlush(X->Dpy);
}

#else

struct X11Band::State {};
std::unique_ptr<X11Band> X11Band::For(SDL_Window*) { return nullptr; }
X11Band::X11Band(std::unique_ptr<State> state, uint32_t format) : X(std::move(state)), PixelFormat(format) {}
X11Band::~X11Band() = default;
bool X11Band::Reserve(int, int) { return false; }
void X11Band::FillBars(int, int, const Letterbox&) {}
void X11Band::Send(int, int, int, int, int, int) {}
void X11Band::Draw(const Frame&, const PresentColours&, const Letterbox&, const ScreenArea&) {}
void X11Band::Flush() {}

#endif

}  // namespace moxil
