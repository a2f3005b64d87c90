// Reads an SDL window's picture and size back from its X server.
#include "support/x11_read.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace moxil::testing {
namespace {

// Reads go from an SDL window to the X display and window behind it, which XWindowOf finds,
// failing when SDL is not running on X11. The picture and single-pixel readers then fetch an image
// from the server and turn its pixels into plain RGB through the image's colour masks. The display
// stays SDL's own, so nothing here closes it.
bool XWindowOf(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    // What the program sent is drawn before the server answers this.
    XSync(display, False);
    return true;
}

// A visual's pixel as 0xRRGGBB, whatever its masks.
uint32_t Rgb(const XImage* image, unsigned long pixel) {
    // Moves the masked bits down to bit 0 and scales them to 0..255. With mask 0xF800 the shift is
    // 11 and top is 31, so a value of 16 gives 16 * 255 / 31 = 131.
    auto channel = [&](unsigned long mask) {
        // Without this an empty mask would never end the search for its lowest set bit.
        if (!mask) return 0u;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const unsigned long value = (pixel & mask) >> shift, top = mask >> shift;
        return static_cast<unsigned>(value * 255 / top);
    };
    return channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
}

}  // namespace

XPicture ReadXWindow(SDL_Window* window) {
    XPicture picture;
    Display* display = nullptr;
    ::Window xwindow = 0;
    int w = 0, h = 0;
    // The size comes from the server because XGetImage fails if the rectangle reaches outside the
    // window.
    if (!XWindowSize(window, w, h) || !XWindowOf(window, display, xwindow)) return picture;
    XImage* image = XGetImage(display, xwindow, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                              ZPixmap);
    if (!image) return picture;
    picture.Width = w;
    picture.Height = h;
    picture.Pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.Pixels[static_cast<size_t>(y) * w + x] = Rgb(image, XGetPixel(image, x, y));
    XDestroyImage(image);
    return picture;
}

uint32_t ReadXPixel(SDL_Window* window, int x, int y) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    // Failure gives 0xFFFFFFFF, which no pixel can equal, as Rgb fills only the low 24 bits.
    if (!XWindowOf(window, display, xwindow)) return ~0u;
    XImage* image = XGetImage(display, xwindow, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0u;
    const uint32_t rgb = Rgb(image, XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return rgb;
}

bool XWindowSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!XWindowOf(window, display, xwindow)) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

}  // namespace moxil::testing
