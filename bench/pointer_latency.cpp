// Pointer-to-picture latency of a running moxil: moves the X pointer with XTest between two
// places over the window and times how long it takes for the suite's pointer to show at the
// new place (the window's pixels there change). Run under the display moxil is on, with its
// pointer shown over a plain part of the picture.
//
//   moxil_pointer_latency [MOVES]      (default 50)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The top-level window named "Moxil..." below `w`, or 0.
Window FindMoxil(Display* d, Window w) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool ours = std::strncmp(name, "Moxil", 5) == 0;
        XFree(name);
        if (ours) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = FindMoxil(d, children[i]);
    if (children) XFree(children);
    return found;
}

// One pixel of the window, as the server holds it.
unsigned long PixelAt(Display* d, Window w, int x, int y) {
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const int moves = argc > 1 ? std::atoi(argv[1]) : 50;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "moxil_pointer_latency: no display\n");
        return 1;
    }
    const Window w = FindMoxil(d, DefaultRootWindow(d));
    if (!w) {
        std::fprintf(stderr, "moxil_pointer_latency: no Moxil window\n");
        return 1;
    }
    XWindowAttributes at;
    XGetWindowAttributes(d, w, &at);
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &rootX, &rootY, &child);
    // Two places a quarter of the window apart. The probe pixel is in the pointer's white fill,
    // a screen pixel right of its tip and three down (the picture is 320 screen pixels wide, in
    // a 4:3 or 8:5 shape; the rows are taken as tall as the shape makes them, 4:3 at most).
    const int ax = at.width / 4, bx = at.width / 2, y = at.height / 2;
    const double column = at.width / 320.0, row = std::min(at.height, at.width * 3 / 4) / 200.0;
    const int probeX = static_cast<int>(1.5 * column), probeY = static_cast<int>(3.5 * row);
    std::vector<double> times;
    for (int i = 0; i < moves; ++i) {
        const int from = i % 2 ? bx : ax, to = i % 2 ? ax : bx;
        XTestFakeMotionEvent(d, -1, rootX + from, rootY + y, 0);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const unsigned long before = PixelAt(d, w, to + probeX, y + probeY);
        const auto start = Clock::now();
        XTestFakeMotionEvent(d, -1, rootX + to, rootY + y, 0);
        XFlush(d);
        bool seen = false;
        while (Clock::now() - start < std::chrono::milliseconds(200))
            if (PixelAt(d, w, to + probeX, y + probeY) != before) {
                seen = true;
                break;
            }
        if (seen) times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (times.empty()) {
        std::fprintf(stderr, "moxil_pointer_latency: the pointer never showed at the new place\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("pointer-to-picture latency: median %.2f ms, 90th percentile %.2f ms, worst %.2f ms (%zu of %d moves)\n",
                times[times.size() / 2], times[times.size() * 9 / 10], times.back(), times.size(), moves);
    XCloseDisplay(d);
    return 0;
}
