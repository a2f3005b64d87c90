// The letterbox and start-size arithmetic of the window; no SDL here, so it is tested as tables.
#include "platform/sdl/window_geometry.h"

#include <algorithm>

#include "platform/screen.h"

namespace moxil {
namespace {

// Tall pixels: the 320 x 200 picture is shown 4:3, as 320 x 240.
constexpr int TallHeight = 240;

}  // namespace

int Letterbox::ColumnStart(int column) const { return OffsetX + column * Width / ScreenWidth; }
int Letterbox::RowStart(int row) const { return OffsetY + row * Height / ScreenHeight; }

bool Letterbox::Contains(int windowX, int windowY) const {
    return windowX >= OffsetX && windowX < OffsetX + Width && windowY >= OffsetY && windowY < OffsetY + Height;
}

// The screen column whose block holds the window column: the last c with ColumnStart(c) <= x.
int Letterbox::ScreenX(int windowX) const {
    const int inside = windowX - OffsetX;
    if (inside < 0) return 0;
    return std::min(ScreenWidth - 1, ((inside + 1) * ScreenWidth - 1) / Width);
}

int Letterbox::ScreenY(int windowY) const {
    const int inside = windowY - OffsetY;
    if (inside < 0) return 0;
    return std::min(ScreenHeight - 1, ((inside + 1) * ScreenHeight - 1) / Height);
}

int Letterbox::WindowX(int screenX) const { return (ColumnStart(screenX) + ColumnStart(screenX + 1)) / 2; }
int Letterbox::WindowY(int screenY) const { return (RowStart(screenY) + RowStart(screenY + 1)) / 2; }

Letterbox FitPicture(int windowWidth, int windowHeight, PixelShape shape) {
    Letterbox box;
    if (shape == PixelShape::Square) {
        const int scale = std::max(1, std::min(windowWidth / ScreenWidth, windowHeight / ScreenHeight));
        box.Width = ScreenWidth * scale;
        box.Height = ScreenHeight * scale;
    } else {
        // The largest 4:3 rectangle: a whole number of 4 x 3 steps, so that the shape is exact.
        const int steps = std::max(1, std::min(windowWidth / 4, windowHeight / 3));
        box.Width = 4 * steps;
        box.Height = 3 * steps;
    }
    box.OffsetX = (windowWidth - box.Width) / 2;
    box.OffsetY = (windowHeight - box.Height) / 2;
    return box;
}

Size PictureAt(int multiple, PixelShape shape) {
    return {ScreenWidth * multiple, (shape == PixelShape::Square ? ScreenHeight : TallHeight) * multiple};
}

Size StartingWindowSize(int usableWidth, int usableHeight, const Borders& frame, PixelShape shape) {
    const int roomX = usableWidth - frame.Left - frame.Right;
    const int roomY = usableHeight - frame.Top - frame.Bottom;
    int multiple = 1;
    for (;;) {
        const Size next = PictureAt(multiple + 1, shape);
        if (next.Width > roomX || next.Height > roomY) break;
        ++multiple;
    }
    return PictureAt(multiple, shape);
}

}  // namespace moxil
