// The two-click shapes on the 16 x 16 tile: Box and BoxFill, Line, Line2 in each direction with
// its side colour kept inside the palette, Circle and CircleFill, a cancel, and a circle far
// larger than the tile that must leave nothing outside the canvas frame.
#include "draw/shape_tools.h"

#include "editor_fixture.h"

namespace moxil::testing {
namespace {

class ShapeTools : public EditorTest {
protected:
    // Starts the shape from its button or key and clicks two cells.
    void Shape(const std::string& start, int i1, int j1, int i2, int j2, const std::function<void()>& before = {}) {
        PlayOk("wait 0.5\n" + start + "\nwait 0.5\nclick " + At16(i1, j1) + "\nwait 0.5\nclick " + At16(i2, j2) +
                   "\nwait 0.6\n",
               before);
    }
    static std::function<void()> Left(int colour) {
        return [colour] { Tile.LeftColour = static_cast<int16_t>(colour); };
    }
};

TEST_F(ShapeTools, BoxOutlineAndFilled) {
    for (const char* start : {"click 258 83", "click 276 83"}) {
        const bool filled = std::string(start) == "click 276 83";
        SCOPED_TRACE(filled ? "BoxFill" : "Box");
        Shape(start, 7, 6, 3, 3, Left(100));
        for (int i = 3; i <= 7; ++i) EXPECT_EQ(Pixel(i, 3), 100) << i;
        for (int j = 3; j <= 6; ++j) EXPECT_EQ(Pixel(7, j), 100) << j;
        EXPECT_EQ(Pixel(5, 4), filled ? 100 : 16);
        EXPECT_EQ(Pixel(8, 3), 16);
        EXPECT_EQ(Pixel(5, 7), 16);
        ExpectCanvasMatchesPreview();
        EXPECT_EQ(Tile.CurrentTool, PixovaTool::Pen);
    }
}

TEST_F(ShapeTools, OneCellGivesOnePixelAndLine2AddsItsSides) {
    Shape("key 3", 6, 6, 6, 6, Left(100));
    EXPECT_EQ(Pixel(6, 6), 100);
    EXPECT_EQ(Pixel(5, 6), 16);
    EXPECT_EQ(Pixel(7, 6), 16);

    Shape("key 4", 6, 6, 6, 6, Left(100));
    EXPECT_EQ(Pixel(6, 6), 100);
    EXPECT_EQ(Pixel(5, 6), 102);
    EXPECT_EQ(Pixel(7, 6), 102);
    EXPECT_EQ(Pixel(6, 5), 16);
}

struct Line2Case {
    const char* Name;
    int I1, J1, I2, J2;
    int Side[4][2];  // the two ends of each side line, in tile pixels
};
constexpr Line2Case Line2Cases[] = {
    {"vertical", 5, 3, 5, 8, {{4, 3}, {4, 8}, {6, 3}, {6, 8}}},
    {"horizontal", 3, 5, 8, 5, {{3, 4}, {8, 4}, {3, 6}, {8, 6}}},
    {"right and down", 3, 3, 8, 8, {{4, 3}, {8, 7}, {3, 4}, {7, 8}}},
    {"right and up", 3, 8, 8, 3, {{4, 8}, {8, 4}, {3, 7}, {7, 3}}},
    {"left and up", 8, 8, 3, 3, {{7, 8}, {3, 4}, {8, 7}, {4, 3}}},
    {"left and down", 8, 3, 3, 8, {{7, 3}, {3, 7}, {8, 4}, {4, 8}}},
};

TEST_F(ShapeTools, Line2InEachDirection) {
    for (const Line2Case& c : Line2Cases) {
        SCOPED_TRACE(c.Name);
        Shape("click 276 66", c.I1, c.J1, c.I2, c.J2, Left(100));
        EXPECT_EQ(Pixel(c.I1, c.J1), 100);
        EXPECT_EQ(Pixel(c.I2, c.J2), 100);
        for (const auto& end : c.Side) EXPECT_EQ(Pixel(end[0], end[1]), 102) << end[0] << ", " << end[1];
        EXPECT_EQ(Pixel(12, 12), 16);
        ExpectCanvasMatchesPreview();
    }
}

// Two entries on from 254 or 255 is past the palette's end: the side colour wraps round to 0 or
// 1. Two on from 18 would be the grid's own colour, which no tool draws with.
TEST_F(ShapeTools, Line2SideColourStaysInThePalette) {
    constexpr int cases[][2] = {{254, 0}, {255, 1}, {18, 180}, {100, 102}};
    for (auto [left, side] : cases) {
        Shape("key 4", 4, 6, 9, 6, Left(left));
        EXPECT_EQ(Pixel(4, 5), side) << "left colour " << left;
        EXPECT_EQ(Pixel(9, 7), side) << "left colour " << left;
        EXPECT_EQ(Pixel(6, 6), left);
        ExpectCanvasMatchesPreview();
    }
}

TEST_F(ShapeTools, CirclesWithTheSecondPointLeftOnTheSameRow) {
    Shape("click 258 100", 8, 8, 5, 8, Left(100));
    EXPECT_EQ(Pixel(5, 8), 100);
    EXPECT_EQ(Pixel(11, 8), 100);
    EXPECT_EQ(Pixel(8, 8), 16) << "an outline only";
    EXPECT_EQ(Pixel(13, 8), 16);
    ExpectCanvasMatchesPreview();

    Shape("click 276 100", 8, 8, 5, 8, Left(100));
    EXPECT_EQ(Pixel(5, 8), 100);
    EXPECT_EQ(Pixel(8, 8), 100);
    EXPECT_EQ(Pixel(10, 8), 100);
    EXPECT_EQ(Pixel(13, 8), 16);
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Point(80, 100), 16) << "the staging area is cleared";
    EXPECT_EQ(Tile.CurrentTool, PixovaTool::Pen);
}

TEST_F(ShapeTools, AClickOutsideCancelsAndLeavesTheTile) {
    for (const char* start : {"key 0", "key 3", "click 258 100"}) {
        SCOPED_TRACE(start);
        PlayOk(std::string("wait 0.5\n") + start + "\nwait 0.5\nclick " + At16(3, 3) +
                   "\nwait 0.5\nclick 100 165\nwait 0.6\n",
               Left(100));
        EXPECT_EQ(TilePixels(), std::vector<int>(256, 16));
        ExpectCanvasMatchesPreview();
        EXPECT_EQ(Tile.CurrentTool, PixovaTool::Pen);
    }
}

// A filled circle of radius 84 around the top-right pixel of a 61 x 61 tile covers most of the
// screen while it is drawn: everything outside the canvas frame must be as it was.
TEST_F(ShapeTools, AHugeCircleLeavesNoTraceOutsideTheFrame) {
    const auto big = [] {
        Shared.TileWidth = Shared.TileHeight = 61;
        Tile.LeftColour = 100;
    };
    PlayOk("wait 0.5\n", big);
    const std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenBytes);

    // Cell (61, 1) to cell (2, 61): column 1 (x 6) lies outside the region a shape takes points in.
    PlayOk("wait 0.5\nclick 276 100\nwait 0.5\nclick 126 14\nwait 0.5\nclick 8 134\nwait 0.6\n", big);
    EXPECT_EQ(Pixel(61, 1), 100);
    EXPECT_EQ(Pixel(1, 61), 16) << "just outside the radius";
    EXPECT_EQ(Pixel(30, 30), 100);
    ExpectCanvasMatchesPreview();
    int changed = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if ((x < 1 || x > 218 || y < 11 || y > 157) && ScreenPixels()[y * ScreenWidth + x] != before[y * ScreenWidth + x])
                ++changed;
    EXPECT_EQ(changed, 0) << "pixels changed outside the canvas frame";
}

}  // namespace
}  // namespace moxil::testing
