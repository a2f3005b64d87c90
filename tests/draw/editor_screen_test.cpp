// The canvas geometry over tile sizes, the point-to-cell and region tests, and the screen the
// editor opens with.
#include "draw/editor_screen.h"

#include "editor_fixture.h"
#include "platform/mouse.h"

namespace moxil::testing {
namespace {

struct GridCase {
    int Size, CellWidth, CellHeight, GridRight, GridBottom;
};
constexpr GridCase Grids[] = {
    {2, 65, 68, 135, 149}, {8, 16, 17, 133, 149}, {16, 8, 8, 133, 141}, {60, 2, 2, 125, 133}, {61, 2, 2, 127, 135}};

TEST(EditorGeometry, GridCellsAndRegionsForEveryTileSize) {
    for (const GridCase& g : Grids) {
        ResetTileEditor();
        ClearScreen(0);
        Shared.TileWidth = Shared.TileHeight = static_cast<int16_t>(g.Size);
        DrawGrid();
        SCOPED_TRACE("tile " + std::to_string(g.Size));
        EXPECT_EQ(Tile.CellWidth, g.CellWidth);
        EXPECT_EQ(Tile.CellHeight, g.CellHeight);
        EXPECT_EQ(Tile.GridRight, g.GridRight);
        EXPECT_EQ(Tile.GridBottom, g.GridBottom);

        // Corners of the grid, a line inside it, a cell interior and the preview frame.
        EXPECT_EQ(Point(5, 13), 20);
        EXPECT_EQ(Point(g.GridRight, g.GridBottom), 20);
        EXPECT_EQ(Point(5 + g.CellWidth, 14), 20);
        EXPECT_EQ(Point(6, 14), 16);
        EXPECT_EQ(Point(g.GridRight + 1, g.GridBottom - 1), 16) << "nothing right of the grid";
        EXPECT_EQ(Point(136, 13), 20);
        EXPECT_EQ(Point(137 + g.Size, 14 + g.Size), 20);
        EXPECT_EQ(Point(137, 14), 16) << "the preview is left blank";

        // A line belongs to the cell left of or above it; the next pixel starts the next cell.
        FindCell(5 + g.CellWidth, 13 + g.CellHeight);
        EXPECT_EQ(Tile.CellColumn, 1);
        EXPECT_EQ(Tile.CellRow, 1);
        FindCell(6 + g.CellWidth, 14 + g.CellHeight);
        EXPECT_EQ(Tile.CellColumn, 2);
        EXPECT_EQ(Tile.CellRow, 2);
        FindCell(g.GridRight - 1, g.GridBottom - 1);
        EXPECT_EQ(Tile.CellColumn, g.Size);
        EXPECT_EQ(Tile.CellRow, g.Size);

        // The canvas region reaches the preview's left edge but stops above the grid's bottom.
        EXPECT_EQ(RegionAt(7, 14), 0);
        EXPECT_EQ(RegionAt(135, g.GridBottom - 1), 0);
        EXPECT_EQ(RegionAt(6, 14), 3);
        EXPECT_EQ(RegionAt(100, g.GridBottom), 3);
        EXPECT_EQ(RegionAt(136, 20), 3);
    }
}

TEST(EditorGeometry, RegionsOutsideTheCanvas) {
    ResetTileEditor();
    struct RegionCase {
        int X, Y, Region;
    };
    constexpr RegionCase cases[] = {{41, 176, 1}, {300, 194, 1}, {40, 180, 3},  {301, 180, 3}, {100, 195, 3},
                                    {250, 40, 2}, {319, 159, 2}, {249, 100, 3}, {260, 39, 3},  {260, 160, 3}};
    for (auto [x, y, region] : cases) EXPECT_EQ(RegionAt(x, y), region) << x << ", " << y;
}

class EditorScreen : public EditorTest {};

TEST_F(EditorScreen, OpensWithABlankSixteenBySixteenTile) {
    PlayOk("wait 0.5\n"
           "expect 5 13 20\nexpect 133 141 20\nexpect 136 13 20\nexpect 153 30 20\n");
    EXPECT_EQ(Tile.CellWidth, 8);
    EXPECT_EQ(Tile.GridBottom, 141);
    EXPECT_EQ(TilePixels(), std::vector<int>(256, 16));
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Tile.CurrentTool, PixovaTool::Pen);
    EXPECT_EQ(Tile.StatusText, Shared.StartDir);
    EXPECT_EQ(Point(285, 40), 21) << "the Pen button is drawn pressed";
    EXPECT_EQ(Point(5, 174), 21);
    EXPECT_EQ(Point(10, 178), 0) << "left swatch";
    EXPECT_EQ(Point(24, 178), 15) << "right swatch";
    EXPECT_EQ(Point(42, 177), 254) << "first cell of the palette bar";
    EXPECT_EQ(Point(80, 100), 16) << "staging area cleared";
    EXPECT_TRUE(MousePointerVisible());
}

}  // namespace
}  // namespace moxil::testing
