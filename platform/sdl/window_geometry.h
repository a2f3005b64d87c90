// Where the 320 x 200 picture sits in a window: its shape (the 4:3 screen it was drawn for, or
// square pixels at a whole-number scale), the letterbox around it, the mapping between window
// and screen pixels, and the window size a start picks for the usable desktop.
#pragma once

namespace moxil {

// Tall: each screen pixel 1.2 times as tall as wide, the picture 4:3 as on the monitors the
// suite was drawn for. Square: square pixels, the picture scaled by a whole number.
enum class PixelShape { Tall, Square };

// The picture's rectangle in the window. Screen column c covers window columns
// ColumnStart(c) .. ColumnStart(c + 1) - 1, and likewise for rows: every screen pixel is a solid
// block (nearest neighbour), never a blend.
struct Letterbox {
    int OffsetX = 0, OffsetY = 0, Width = 320, Height = 200;

    int ColumnStart(int column) const;
    int RowStart(int row) const;
    bool Contains(int windowX, int windowY) const;
    // The screen pixel under a window pixel; window pixels in the bars give the nearest edge.
    int ScreenX(int windowX) const;
    int ScreenY(int windowY) const;
    // The window pixel at the middle of a screen pixel's block.
    int WindowX(int screenX) const;
    int WindowY(int screenY) const;
};

// The largest picture of the given shape that fits a window, centred.
Letterbox FitPicture(int windowWidth, int windowHeight, PixelShape shape);

// The size of a picture at whole multiple `multiple`: 320k x 200k square, 320k x 240k tall.
struct Size {
    int Width = 0, Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
Size PictureAt(int multiple, PixelShape shape);

// The frame the window manager puts around a window, in pixels.
struct Borders {
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
};
// The window's inside for a start: the largest whole multiple of the picture whose window, frame
// included, fits the usable desktop; the single size when not even that fits.
Size StartingWindowSize(int usableWidth, int usableHeight, const Borders& frame, PixelShape shape);

}  // namespace moxil
