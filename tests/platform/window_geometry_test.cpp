// The picture's place in a window for both pixel shapes, the mapping of window pixels to screen
// pixels and back, and the window size a start picks for a desktop.
#include <gtest/gtest.h>

#include "platform/sdl/window_geometry.h"

namespace moxil {
namespace {

struct FitCase {
    int WindowW, WindowH;
    PixelShape Shape;
    Letterbox Expected;
};

TEST(WindowGeometry, ThePictureFitsCentredInItsShape) {
    const FitCase cases[] = {
        // 4:3: the largest 4 x 3 rectangle, whatever the multiple.
        {1280, 960, PixelShape::Tall, {0, 0, 1280, 960}},
        {1000, 500, PixelShape::Tall, {168, 1, 664, 498}},     // bars left and right
        {800, 900, PixelShape::Tall, {0, 150, 800, 600}},      // bars above and below
        {320, 200, PixelShape::Tall, {28, 1, 264, 198}},       // smaller than 320 x 240: shrunk
        // Square pixels: the largest whole scale.
        {1000, 500, PixelShape::Square, {180, 50, 640, 400}},
        {1280, 800, PixelShape::Square, {0, 0, 1280, 800}},
        {1279, 800, PixelShape::Square, {159, 100, 960, 600}},
        {300, 150, PixelShape::Square, {-10, -25, 320, 200}},  // never below scale 1
    };
    for (const FitCase& c : cases) {
        const Letterbox box = FitPicture(c.WindowW, c.WindowH, c.Shape);
        const auto shape = c.Shape == PixelShape::Tall ? "tall" : "square";
        EXPECT_EQ(box.OffsetX, c.Expected.OffsetX) << c.WindowW << "x" << c.WindowH << " " << shape;
        EXPECT_EQ(box.OffsetY, c.Expected.OffsetY) << c.WindowW << "x" << c.WindowH << " " << shape;
        EXPECT_EQ(box.Width, c.Expected.Width) << c.WindowW << "x" << c.WindowH << " " << shape;
        EXPECT_EQ(box.Height, c.Expected.Height) << c.WindowW << "x" << c.WindowH << " " << shape;
    }
}

TEST(WindowGeometry, TallPixelsAreSixRowsForFiveColumnsAtFiveTimes) {
    const Letterbox box = FitPicture(1600, 1200, PixelShape::Tall);
    for (int x = 0; x < 320; ++x) ASSERT_EQ(box.ColumnStart(x + 1) - box.ColumnStart(x), 5) << "column " << x;
    for (int y = 0; y < 200; ++y) ASSERT_EQ(box.RowStart(y + 1) - box.RowStart(y), 6) << "row " << y;
}

TEST(WindowGeometry, EveryWindowPixelMapsIntoTheBlockItShows) {
    // At 640 x 480 a screen row is 2 or 3 window rows; every window pixel of the picture finds
    // the screen pixel whose block it is part of, and the middle of a block maps back to it.
    for (const Letterbox box : {FitPicture(640, 480, PixelShape::Tall), FitPicture(1000, 500, PixelShape::Tall),
                                FitPicture(960, 600, PixelShape::Square)}) {
        for (int wx = box.OffsetX; wx < box.OffsetX + box.Width; ++wx) {
            const int x = box.ScreenX(wx);
            ASSERT_TRUE(box.ColumnStart(x) <= wx && wx < box.ColumnStart(x + 1)) << "window column " << wx;
        }
        for (int wy = box.OffsetY; wy < box.OffsetY + box.Height; ++wy) {
            const int y = box.ScreenY(wy);
            ASSERT_TRUE(box.RowStart(y) <= wy && wy < box.RowStart(y + 1)) << "window row " << wy;
        }
        for (int x = 0; x < 320; ++x) ASSERT_EQ(box.ScreenX(box.WindowX(x)), x);
        for (int y = 0; y < 200; ++y) ASSERT_EQ(box.ScreenY(box.WindowY(y)), y);
        // The bars give the nearest edge.
        EXPECT_EQ(box.ScreenX(box.OffsetX - 5), 0);
        EXPECT_EQ(box.ScreenX(box.OffsetX + box.Width + 5), 319);
        EXPECT_EQ(box.ScreenY(box.OffsetY + box.Height), 199);
        EXPECT_FALSE(box.Contains(box.OffsetX - 1, box.OffsetY));
        EXPECT_TRUE(box.Contains(box.OffsetX, box.OffsetY));
        EXPECT_FALSE(box.Contains(box.OffsetX + box.Width, box.OffsetY));
    }
}

struct StartCase {
    const char* What;
    int UsableW, UsableH;
    Borders Frame;
    PixelShape Shape;
    Size Expected;
};

TEST(WindowGeometry, TheStartingWindowAndItsFrameFitTheUsableDesktop) {
    const StartCase cases[] = {
        {"a 1280-wide desktop with a 1-pixel frame", 1280, 1024, {30, 1, 1, 1}, PixelShape::Square, {960, 600}},
        {"the same without a frame", 1280, 1024, {}, PixelShape::Square, {1280, 800}},
        {"1920 x 1080 less a panel, 4:3", 1920, 1053, {37, 0, 0, 0}, PixelShape::Tall, {1280, 960}},
        {"1920 x 1080 less a panel, square", 1920, 1053, {37, 0, 0, 0}, PixelShape::Square, {1600, 1000}},
        {"1366 x 768 laptop, 4:3", 1366, 740, {28, 2, 2, 2}, PixelShape::Tall, {640, 480}},
        {"exactly four times 4:3", 1280, 960, {}, PixelShape::Tall, {1280, 960}},
        {"a desktop too small for twice", 640, 400, {20, 0, 0, 0}, PixelShape::Square, {320, 200}},
        {"too small even for once", 300, 180, {}, PixelShape::Tall, {320, 240}},
    };
    for (const StartCase& c : cases) EXPECT_EQ(StartingWindowSize(c.UsableW, c.UsableH, c.Frame, c.Shape), c.Expected) << c.What;
}

}  // namespace
}  // namespace moxil
