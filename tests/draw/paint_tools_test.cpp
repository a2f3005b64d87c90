// The canvas stroke: the pen with either button, a drag across grid lines, Drop, Fill with its
// one undo snapshot however long it is held, and Erase's 2 x 2 brush.
#include "editor_fixture.h"
#include "platform/mouse.h"

namespace moxil::testing {
namespace {

class StrokeTools : public EditorTest {};

TEST_F(StrokeTools, PenPaintsCellAndPreviewWithEachButton) {
    PlayOk("wait 0.5\nclick " + At16(3, 4) + "\nwait 0.3\nclick " + At16(10, 12) + " right\nwait 0.3\n",
           [] { Tile.LeftColour = 100; });
    EXPECT_EQ(Pixel(3, 4), 100);
    EXPECT_EQ(CellColour(3, 4), 100);
    EXPECT_EQ(Pixel(10, 12), 15);
    EXPECT_EQ(CellColour(10, 12), 15);
    EXPECT_EQ(Pixel(4, 4), 16);
    ExpectCanvasMatchesPreview();
}

TEST_F(StrokeTools, DragPaintsEveryCellItCrossesAndNoGridLine) {
    // From the middle of cell (2, 3) to the middle of cell (6, 3), one pixel at a time, across
    // the lines at x 21, 29, 37 and 45.
    std::string script = "wait 0.5\nmove 17 33\npress\n";
    for (int x = 18; x <= 49; ++x) script += "move " + std::to_string(x) + " 33\n";
    script += "release\nwait 0.3\n";
    PlayOk(script, [] { Tile.LeftColour = 100; });
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(Pixel(i, 3), 100) << "cell " << i;
    EXPECT_EQ(Pixel(1, 3), 16);
    EXPECT_EQ(Pixel(7, 3), 16);
    for (int x : {21, 29, 37, 45}) EXPECT_EQ(Point(x, 33), 20) << "grid line at x " << x;
    ExpectCanvasMatchesPreview();
}

TEST_F(StrokeTools, ColourSixteenLeavesAWhiteDotThatDropPicksAsFifteen) {
    PlayOk("wait 0.5\nclick 30 60\nwait 0.3\n", [] { Tile.LeftColour = 16; });
    EXPECT_EQ(Point(30, 60), 15) << "the white dot";
    EXPECT_EQ(Point(31, 60), 16);
    FindCell(30, 60);
    EXPECT_EQ(Pixel(Tile.CellColumn, Tile.CellRow), 16);

    PlayOk("wait 0.5\nclick 30 60\nwait 0.3\nkey D\nclick 30 60\nwait 0.3\n", [] { Tile.LeftColour = 16; });
    EXPECT_EQ(Tile.LeftColour, 15);
    EXPECT_EQ(Point(10, 178), 15) << "left swatch";
    EXPECT_EQ(Tile.CurrentTool, PixovaTool::Pen) << "Drop picks once";
    EXPECT_TRUE(MousePointerVisible()) << "the pointer is back after the pick";
}

TEST_F(StrokeTools, DropWithTheRightButtonMovesTheMarkerOnTheShownPage) {
    // Colour 30 is on both pages; on "Page2" it is cell (7, 2), whose interior starts at (76, 186).
    PlayOk("wait 0.5\nclick 310 180\nwait 0.3\nclick " + At16(5, 5) + "\nwait 0.3\nkey d\nclick " + At16(5, 5) +
               " right\nwait 0.3\n",
           [] { Tile.LeftColour = 30; });
    EXPECT_EQ(Tile.RightColour, 30);
    EXPECT_EQ(Point(24, 178), 30);
    EXPECT_EQ(Tile.PaletteMarkX, 76);
    EXPECT_EQ(Tile.PaletteMarkY, 186);
    EXPECT_EQ(Point(75, 185), 243) << "marker frame";
}

TEST_F(StrokeTools, FillWithEachButton) {
    PlayOk("wait 0.5\nkey F\nclick 60 60\nwait 0.3\n", [] { Tile.LeftColour = 77; });
    EXPECT_EQ(TilePixels(), std::vector<int>(256, 77));
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Point(136, 13), 20) << "preview frame";
    EXPECT_EQ(Tile.CurrentTool, PixovaTool::Fill);

    PlayOk("wait 0.5\nkey f\nclick 60 60 right\nwait 0.3\n");
    EXPECT_EQ(TilePixels(), std::vector<int>(256, 15));
}

// Fill runs again for every pass while the button is held; Undo must still give back the tile
// from before the stroke, not the filled one.
TEST_F(StrokeTools, UndoAfterAHeldFillRestoresTheTileFromBeforeIt) {
    for (const char* hold : {"0.05", "2"}) {
        SCOPED_TRACE(std::string("held ") + hold + " s");
        PlayOk("wait 0.5\nclick " + At16(2, 2) + "\nwait 0.3\nkey F\nmove 60 60\npress\nwait " + hold +
                   "\nrelease\nwait 0.3\n" + EditItem(18),
               [] { Tile.LeftColour = 77; });
        std::vector<int> expected(256, 16);
        expected[1 * 16 + 1] = 77;
        EXPECT_EQ(TilePixels(), expected);
        ExpectCanvasMatchesPreview();
    }
}

TEST_F(StrokeTools, EraseColoursATwoByTwoBlockButNotFromTheLastColumnOrRow) {
    PlayOk("wait 0.5\nkey E\nclick " + At16(3, 5) + "\nwait 0.3\nclick " + At16(16, 8) + "\nwait 0.3\nclick " +
           At16(9, 16) + "\nwait 0.3\n");
    std::vector<int> expected(256, 16);
    for (int i : {3, 4})
        for (int j : {5, 6}) expected[(j - 1) * 16 + (i - 1)] = 15;
    EXPECT_EQ(TilePixels(), expected);
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Tile.CurrentTool, PixovaTool::Erase);
}

TEST_F(StrokeTools, ToolKeysChooseWithoutAButtonAndMResetsThePointer) {
    struct KeyCase {
        const char* Key;
        PixovaTool Tool;
    };
    constexpr KeyCase keys[] = {{"e", PixovaTool::Erase}, {"F", PixovaTool::Fill}, {"d", PixovaTool::Drop},
                                {"2", PixovaTool::Darken}, {"p", PixovaTool::Pen}};
    for (auto [key, tool] : keys) {
        PlayOk(std::string("wait 0.5\nkey ") + key + "\nwait 0.2\n");
        EXPECT_EQ(Tile.CurrentTool, tool) << "key " << key;
    }
    PlayOk("wait 0.5\nmove 10 190\nwait 0.1\nkey M\nwait 0.2\n");
    EXPECT_EQ(MousePeek().X, 320);
    EXPECT_EQ(MousePeek().Y, 100);
    EXPECT_TRUE(MousePointerVisible());
}

}  // namespace
}  // namespace moxil::testing
