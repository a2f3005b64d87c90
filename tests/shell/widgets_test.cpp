// The widgets: mouse driver wrapper, Delay, boxes, the saved rectangle, the animations and the
// desktop.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/mouse.h"
#include "platform/run_over.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/text_screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell_fixture.h"

namespace moxil {
namespace {

using testing::Headless;

// Calls one widget at a time and judges it from outside, by pixels on the screen, the pointer's
// state, the fields of Shared or the time that passed. Headless supplies a reset Shared and a
// virtual clock, and its script has to outlast the calls made under it. The DrawBox test needs
// neither and draws straight to the screen, while the midnight test installs a backend of its own.
// Background colours are mostly ones the widget does not draw, so a pixel it left alone can be
// told from one it painted.
TEST(MouseDriver, StatusHalvesTheDriverX) {
    struct Case {
        int DriverX, MouseX;
    };
    // Halves round to even: 1 gives 0.5 and so 0, 3 gives 1.5 and so 2, 5 gives 2.5 and so 2.
    // Driver x 639 gives 320, one past the last screen column.
    constexpr Case cases[] = {{0, 0}, {1, 0}, {3, 2}, {5, 2}, {7, 4}, {320, 160}, {639, 320}};
    Headless("wait 1\n", [&] {
        for (const Case& c : cases) {
            MouseMoveTo(c.DriverX, 77);
            MouseSetButtons(3);
            MouseDriver(3);
            EXPECT_EQ(Shared.MouseX, c.MouseX) << "driver x " << c.DriverX;
            EXPECT_EQ(Shared.MouseY, 77);
            EXPECT_EQ(Shared.MouseButtons, 3);
        }
    });
}

TEST(MouseDriver, PositionAndRanges) {
    Headless("wait 1\n", [] {
        MouseDriver(0);
        MouseDriver(4, 100, 50);
        EXPECT_EQ(MousePeek().X, 100);
        EXPECT_EQ(MousePeek().Y, 50);
        // Function 7 sets both ranges; the pointer is pulled inside at once.
        MouseDriver(7, 400, 200, 90, 60);
        // The ranges are x 200 to 400 and y 60 to 90, each given larger end first. The pointer at
        // (100, 50) is below both, so it moves to (200, 60).
        EXPECT_EQ(MousePeek().X, 200);
        EXPECT_EQ(MousePeek().Y, 60);
        MouseMoveTo(639, 0);
        EXPECT_EQ(MousePeek().X, 400);
        EXPECT_EQ(MousePeek().Y, 60);
        // Show and hide nest.
        MouseDriver(1);
        MouseDriver(2);
        MouseDriver(2);
        MouseDriver(1);
        // Two shows and two hides cancel, which leaves the pointer hidden as function 0 left it;
        // it takes one more show to bring it out.
        EXPECT_FALSE(MousePointerVisible());
        MouseDriver(1);
        EXPECT_TRUE(MousePointerVisible());
    });
}

TEST(MouseDriver, NoDriverEndsTheProgramOnTheTextScreen) {
    const PlayResult r = Headless("wait 1\n", [] {
        MouseSetDriverPresent(false);
        // Function 0 looks for the driver and ends the program when there is none, so control does
        // not come back to this lambda.
        MouseDriver(0);
        ADD_FAILURE() << "the program went on";
    });
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Message.find("Mouse Driver Could Not Be Loaded"), std::string::npos) << r.Message;
    EXPECT_TRUE(InTextMode());
    // An empty first line, the message on the second.
    int firstRow = 0, secondRow = 0;
    // Text rows are 8 pixels high, so one pass over y 0 to 7 counts the first row and, at y + 8,
    // the second.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < ScreenWidth; ++x) firstRow += Point(x, y) != 0, secondRow += Point(x, y + 8) != 0;
    EXPECT_EQ(firstRow, 0);
    EXPECT_GT(secondRow, 0);
}

TEST(MouseDriver, StatusLineAndWrongCommand) {
    Headless("wait 1\n", [] {
        // Set directly, without a status call, so the printed line can be known in advance.
        Shared.MouseX = 12, Shared.MouseY = 0, Shared.MouseButtons = 1;
        MouseDriver(9);
        std::vector<uint8_t> shown(ScreenPixels(), ScreenPixels() + ScreenBytes);
        ClearScreen(0);
        // Printing the expected text on a cleared screen and comparing all the pixels checks the
        // position and spacing of the line, and that function 9 drew nothing else.
        PrintAt(21, 1, "X: 12  Y: 0   B: 1");
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), ScreenPixels()));

        MouseDriver(8);
        EXPECT_TRUE(InTextMode()) << "a function outside the table is a complaint, not an end";
        int lit = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < ScreenWidth; ++x) lit += Point(x, y) != 0;
        EXPECT_GT(lit, 0);
    });
}

TEST(Delay, PausesOnTheVirtualClock) {
    struct Case {
        float Seconds;
        // Bounds in virtual seconds. The last case asks for half a millisecond and still takes at
        // least 4, since the time is only noticed at a poll.
        double Least, Most;
    };
    // A clock read on a still screen waits briefly for input, so a pause may run over by a poll
    // or two; zero reads the clock once.
    constexpr Case cases[] = {{0.0f, 0.0, 0.012}, {0.125f, 0.125, 0.15}, {1.5f, 1.5, 1.525}, {0.0005f, 0.004, 0.007}};
    // The four pauses add up to under two seconds, so the script cannot run out and end the
    // program in the middle of one.
    Headless("wait 100\n", [&] {
        for (const Case& c : cases) {
            const double before = CurrentBackend().Now();
            Delay(c.Seconds);
            const double took = CurrentBackend().Now() - before;
            EXPECT_GE(took, c.Least) << c.Seconds;
            EXPECT_LE(took, c.Most) << c.Seconds;
        }
    });
}

// A clock that runs over midnight; it gives up after many polls so a Delay that never ends
// fails the test instead of hanging it.
class MidnightClock final : public Backend {
public:
    void Pump(PollKind) override {
        // At a millisecond a poll, a pause of 0.5 takes about 500 polls, far below this limit.
        if (++Polls > 100000) throw RunOver{9, "stuck"};
        Advance(0.001);
    }
    double Now() override { return Time; }
    // Time moves here as well as in Pump, so it passes whether the caller polls or sleeps.
    void WaitFor(double seconds) override { Advance(seconds); }
    void Present(const Frame&) override {}
    double PresentInterval() const override { return 0; }
    void Advance(double s) {
        // Keeps the time within one day, as seconds since midnight: 86399.9 plus 0.2 becomes 0.1.
        Time = std::fmod(Time + s, 86400.0);
        // Stays true once set. The clock starts 0.2 seconds before midnight, so a time below 1 can
        // only mean that it has wrapped.
        Wrapped = Wrapped || Time < 1;
    }
    double Time = 86400.0 - 0.2;
    long Polls = 0;
    bool Wrapped = false;
};

TEST(Delay, EndsAcrossMidnight) {
    MidnightClock clock;
    InstallBackend(&clock);
    ResetPlatform();
    try {
        Delay(0.5f);
    } catch (const RunOver&) {
        ADD_FAILURE() << "Delay did not end across midnight";
    }
    // The clock is a local object, so it must be taken out before the test returns. Catching
    // RunOver above makes sure this line is reached.
    InstallBackend(nullptr);
    EXPECT_TRUE(clock.Wrapped);
    // Of the 0.5 seconds, 0.2 go before midnight and 0.3 after it.
    EXPECT_NEAR(clock.Time, 0.3, 0.02);
}

TEST(DrawBox, EdgesAndCornersPerStyle) {
    // The top-right and bottom-left corners take the colour of the right and bottom edges. Styles
    // 0 and 2 are raised, 1 and 3 sunken; 0 and 3 also fill the inside with 24, and a style
    // outside 0 to 3 gives a plain frame in colour 0.
    struct Case {
        int Style;
        int TopLeft, TopRight, BottomLeft, BottomRight;
        int Top, Left, Right, Bottom, Inside;
    };
    constexpr int Was = 99;  // the screen before the box
    constexpr Case cases[] = {
        {0, 27, 21, 21, 21, 27, 27, 21, 21, 24},
        {1, 21, 27, 27, 27, 21, 21, 27, 27, Was},
        {2, 27, 21, 21, 21, 27, 27, 21, 21, Was},
        {3, 21, 27, 27, 27, 21, 21, 27, 27, 24},
        {4, 0, 0, 0, 0, 0, 0, 0, 0, Was},
        {-1, 0, 0, 0, 0, 0, 0, 0, 0, Was},
    };
    for (const Case& c : cases) {
        ClearScreen(Was);
        DrawBox(10, 20, 60, 50, c.Style);
        EXPECT_EQ(Point(10, 20), c.TopLeft) << "style " << c.Style;
        EXPECT_EQ(Point(60, 20), c.TopRight) << "style " << c.Style;
        EXPECT_EQ(Point(10, 50), c.BottomLeft) << "style " << c.Style;
        EXPECT_EQ(Point(60, 50), c.BottomRight) << "style " << c.Style;
        EXPECT_EQ(Point(30, 20), c.Top) << "style " << c.Style;
        EXPECT_EQ(Point(10, 30), c.Left) << "style " << c.Style;
        EXPECT_EQ(Point(60, 30), c.Right) << "style " << c.Style;
        EXPECT_EQ(Point(30, 50), c.Bottom) << "style " << c.Style;
        EXPECT_EQ(Point(11, 21), c.Inside) << "style " << c.Style;
        EXPECT_EQ(Point(59, 49), c.Inside) << "style " << c.Style;
        EXPECT_EQ(Point(9, 20), Was) << "style " << c.Style;
        EXPECT_EQ(Point(61, 51), Was) << "style " << c.Style;
    }
}

// A screen where every pixel differs from its neighbours, so a restore shows exactly.
void Pattern(int seed) {
    // A step right adds 7 and a step down 13, modulo 256, so a block put back one pixel off would
    // not match.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) PSet(x, y, (x * 7 + y * 13 + seed) & 0xFF);
}

TEST(Backdrop, BufferSizeRestoreAndOneBufferOnly) {
    struct Size {
        int X1, Y1, X2, Y2;
        // Width plus 1 times height plus 1, halved, rounded to even, and then 1 added. For
        // (10,10)-(20,15) that is 12 * 7 / 2 + 1 = 43; for the whole screen 321 * 201 / 2 =
        // 32260.5 rounds to 32260 and gives 32261.
        size_t Words;
    };
    constexpr Size sizes[] = {
        {0, 0, 0, 0, 3},     // 2 x 2 / 2 + 1
        {0, 0, 1, 1, 5},     // 4.5 rounds to 4
        {0, 0, 1, 3, 9},     // 7.5 rounds to 8
        {0, 0, 3, 3, 13},    // 12.5 rounds to 12
        {10, 10, 20, 15, 43},
        {0, 0, 319, 199, 32261},
    };
    Headless("wait 1\n", [&] {
        for (const Size& s : sizes) {
            Backdrop(s.X1, s.Y1, s.X2, s.Y2, BackdropOp::Get);
            EXPECT_EQ(Shared.BackdropBuffer.size(), s.Words) << s.X2 << "," << s.Y2;
        }
        EXPECT_EQ(LastError(), 0) << "every buffer holds its rectangle";

        Pattern(0);
        std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenBytes);
        Backdrop(30, 40, 120, 90, BackdropOp::Get);
        BoxFill(30, 40, 120, 90, 5);
        // Put uses the top-left corner alone; the size comes from the saved image, so the other
        // corner can be 0, 0.
        Backdrop(30, 40, 0, 0, BackdropOp::Put);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), ScreenPixels())) << "the area comes back";

        // A second save replaces the first: the outer restore draws the inner area.
        Backdrop(100, 100, 109, 109, BackdropOp::Get);
        Backdrop(200, 150, 209, 159, BackdropOp::Get);
        // The expected pixels can come from the earlier copy because the first restore put the
        // patterned screen back whole.
        Backdrop(100, 100, 0, 0, BackdropOp::Put);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) ASSERT_EQ(Point(100 + x, 100 + y), before[(150 + y) * ScreenWidth + 200 + x]);

        EXPECT_FALSE(MousePointerVisible());
        MouseDriver(1);
        MouseDriver(2);
        // The show and hide before this leave the pointer hidden, so whatever Backdrop does to it
        // while copying must balance out.
        Backdrop(0, 0, 5, 5, BackdropOp::Get);
        EXPECT_FALSE(MousePointerVisible()) << "a caller's hide holds through it";
    });
}

TEST(Backdrop, AnImpossibleRectangleIsAnErrorNotACrash) {
    Headless("wait 1\n", [] {
        // Corners given the wrong way round make a buffer too small for the rectangle.
        Backdrop(50, 50, 10, 10, BackdropOp::Get);
        // The size rule gives (-38) * (-38) / 2 + 1 = 723 words here, room for 1446 pixels, while
        // the rectangle has 41 * 41 = 1681.
        EXPECT_NE(LastError(), 0);
        // Cleared so that the error found further down can only come from the oversized request.
        ResetErrors();
        // A rectangle far beyond the screen would need more than an array holds: refused before
        // anything is allocated, and the saved rectangle stays.
        Backdrop(10, 10, 20, 20, BackdropOp::Get);
        const BlockImage kept = Shared.BackdropBuffer;
        Backdrop(0, 0, 30000, 30000, BackdropOp::Get);
        EXPECT_NE(LastError(), 0);
        EXPECT_EQ(Shared.BackdropBuffer, kept);
    });
}

TEST(ZoomBox, ShrinksTheCallersRectangleAndEndsInside) {
    Headless("wait 1\n", [] {
        ClearScreen(0);
        // Passed by reference: ZoomBox moves each side in by one pixel, and the caller goes on
        // with the smaller rectangle.
        int16_t x1 = 50, y1 = 40, x2 = 265, y2 = 160;
        const double before = CurrentBackend().Now();
        ZoomBox(x1, y1, x2, y2);
        EXPECT_GT(CurrentBackend().Now() - before, 0.004) << "five visible steps";
        EXPECT_EQ(x1, 51);
        EXPECT_EQ(y1, 41);
        EXPECT_EQ(x2, 264);
        EXPECT_EQ(y2, 159);
        // The last box covers (53,43)-(262,157); nothing outside it is drawn.
        EXPECT_EQ(Point(53, 43), 27);
        EXPECT_EQ(Point(262, 157), 21);
        EXPECT_EQ(Point(157, 100), 24);
        EXPECT_EQ(Point(52, 43), 0);
        EXPECT_EQ(Point(53, 42), 0);
        EXPECT_EQ(Point(263, 158), 0);
        // The first, smallest box lies in the middle.
        EXPECT_EQ(Point(157, 100), 24);
    });
}

TEST(PressButton, EndsRaisedAfterAnEighthOfASecond) {
    Headless("wait 1\n", [] {
        ClearScreen(8);
        const double before = CurrentBackend().Now();
        PressButton(10, 10, 40, 20);
        EXPECT_GE(CurrentBackend().Now() - before, 0.125);
        EXPECT_EQ(Point(10, 10), 27);
        EXPECT_EQ(Point(40, 20), 21);
        // A box that filled its inside would wipe out whatever label the button carries.
        EXPECT_EQ(Point(20, 15), 8) << "a frame only: the inside is left";
    });
}

TEST(DrawDesktop, WallpaperBarAndTitle) {
    Headless("wait 1\n", [] {
        // Solid 8 x 8 glyphs show exactly where the title starts and ends, which the sparse
        // readable font would not.
        Shared.FontData = testing::SolidFont();
        Shared.MenuTitles[2] = "Font";
        // A 15 x 15 tile with a darker top-left pixel.
        ClearScreen(0);
        BoxFill(0, 0, 14, 14, 60);
        PSet(0, 0, 61);
        GetBlock(0, 0, 14, 14, Shared.BgTile);
        // Comes after the tile is taken, so that 99 marks what DrawDesktop leaves untouched.
        ClearScreen(99);
        DrawDesktop(2);
        EXPECT_EQ(Point(0, 15), 61);
        EXPECT_EQ(Point(300, 180), 61);
        // The last pixel of the last tile: 21 tiles across end at 21 * 15 - 1 = 314, and 13 down
        // end at 13 * 15 - 1 = 194.
        EXPECT_EQ(Point(314, 194), 60);
        EXPECT_EQ(Point(315, 100), 99) << "the wallpaper stops at x 314";
        EXPECT_EQ(Point(100, 195), 99) << "and at y 194";
        EXPECT_EQ(Point(0, 0), 27);
        EXPECT_EQ(Point(315, 10), 21);
        EXPECT_EQ(Point(5, 2), 227) << "the title at (5, 2)";
        // Characters advance 6 pixels but these blocks are 8 wide, so the fourth covers x 23 to 30
        // and x 31 is the first column back in the bar's colour.
        EXPECT_EQ(Point(5 + 4 * 6 + 2, 2), 24) << "four characters";
    });
}

}  // namespace
}  // namespace moxil
