// The picture's way into an X window without a surface the size of the window: two bands of a few
// dozen window rows in shared memory, filled and sent in turn (small parts by a plain put);
// the bars around the picture are filled by the server. Kept apart from the backend: the X
// headers define names that clash with ours.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/backend.h"
#include "platform/sdl/picture_drawing.h"
#include "platform/sdl/window_geometry.h"

namespace moxil {

class X11Band {
public:
    // The band for `window`; null when the window is not on X or its visual is not 32 bits a
    // pixel (the window surface is used then).
    static std::unique_ptr<X11Band> For(SDL_Window* window);
    ~X11Band();
    X11Band(const X11Band&) = delete;
    X11Band& operator=(const X11Band&) = delete;

    // The SDL pixel format of the window's pixels, for mapping the palette.
    uint32_t Format() const { return PixelFormat; }
    // Blacks out the window of the given size around the picture's letterbox.
    void FillBars(int windowWidth, int windowHeight, const Letterbox& box);
    // Converts `area` of the frame and sends it to the window inside `box`, band by band. A band
    // is drawn into only once the server has read what was last sent from it.
    void Draw(const Frame& frame, const PresentColours& colours, const Letterbox& box, const ScreenArea& area);
    // Sends what is still buffered to the server (reading nothing from it).
    void Flush();

private:
    struct State;
    explicit X11Band(std::unique_ptr<State> state, uint32_t format);
    // Room for two bands `width` pixels wide and at least `rows` rows high each.
    bool Reserve(int width, int rows);
    // Sends `width` x `height` pixels from the start of band `band`, its rows `pitch` pixels
    // apart, to the window at (x, y).
    void Send(int band, int pitch, int x, int y, int width, int height);

    std::unique_ptr<State> X;
    uint32_t PixelFormat;
};

}  // namespace moxil
