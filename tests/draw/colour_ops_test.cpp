// Lighten and Darken over every palette index, judged by the first palette entry of the same
// colour, and Replace colour from the screen: two clicks, its status texts, the pointer kept
// between x 35 and 300, and the same colour twice.
#include "draw/colour_ops.h"

#include "tile_ops_fixture.h"

namespace moxil::testing {
namespace {

class ColourOps : public TileOpsTest {};

// Every index once, row by row: tile pixel (i, j) holds 16 (j - 1) + (i - 1).
TileOpsTest::Picture EveryIndex() {
    TileOpsTest::Picture p;
    for (int n = 0; n < 256; ++n) p.push_back(n);
    return p;
}

bool RampEnd(int n, int firstEnd) {
    for (int k = 0; k <= 16; ++k)
        if (n == firstEnd - 12 * k) return true;
    return false;
}

TEST_F(ColourOps, LightenAndDarkenMoveRampColoursOneShadeAndKeepTheEnds) {
    for (const PixovaTool tool : {PixovaTool::Lighten, PixovaTool::Darken}) {
        const bool lighten = tool == PixovaTool::Lighten;
        SCOPED_TRACE(lighten ? "Lighten" : "Darken");
        OnTileOk(16, 16, EveryIndex(), [&] {
            SpreadPalette();
            Tile.CurrentTool = tool;
            LightenDarken();
        });
        // The lightest shades 243, 231, ..., 51 do not lighten, the darkest 254, 242, ..., 62 do
        // not darken, and 0..50 and 255 lie on no ramp.
        for (int n = 0; n < 256; ++n) {
            const bool ramp = n >= 51 && n <= 254;
            int expected = n;
            if (ramp && lighten && !RampEnd(n, 243)) expected = n - 1;
            if (ramp && !lighten && !RampEnd(n, 254)) expected = n + 1;
            ASSERT_EQ(Pixel(n % 16 + 1, n / 16 + 1), expected) << "index " << n;
        }
        EXPECT_EQ(Tile.CurrentTool, tool);
        EXPECT_TRUE(MousePointerVisible());
    }
}

TEST_F(ColourOps, AColourAlsoFoundLowerDownIsJudgedByTheLowerIndex) {
    struct Case {
        PixovaTool Tool;
        int Pixel, Expected;
    };
    // Index 100 shows the colour of 10 (on no ramp), 130 that of 60 (on a ramp), and the display
    // colour of 200 is nowhere in the palette.
    constexpr PixovaTool Lighten = PixovaTool::Lighten, Darken = PixovaTool::Darken;
    const Case cases[] = {{Lighten, 100, 100}, {Darken, 100, 100}, {Lighten, 130, 59},
                          {Darken, 130, 61},   {Lighten, 200, 200}, {Darken, 200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Tool == Lighten ? "Lighten" : "Darken") + " " + std::to_string(c.Pixel));
        OnTileOk(2, 2, Picture(4, c.Pixel), [&] {
            SpreadPalette();
            SetEntry(100, 0, 0, 0);
            SetEntry(10, 0, 0, 0);
            SetEntry(130, 1, 2, 3);
            SetEntry(60, 1, 2, 3);
            SetDac(200, 63, 63, 63);
            Shared.PalArray[200] = {62, 63, 63};
            Tile.CurrentTool = c.Tool;
            LightenDarken();
        });
        EXPECT_EQ(TilePixels(), Picture(4, c.Expected));
        ExpectCanvasMatchesPreview();
    }
}

class ReplaceColourTest : public ColourOps {
protected:
    static std::string Click(int i, int j, const char* button = "") {
        return "click " + At16(i, j) + " " + button + "\nwait 0.4\n";
    }
    // Cells (5, 5) and (7, 7) in the left colour 0, cell (6, 6) in the right colour 15: the
    // pointer cannot reach the first four columns of the canvas while Replace waits.
    static std::string Painted() { return "wait 0.5\n" + Click(5, 5) + Click(6, 6, "right") + Click(7, 7); }
    static Picture Expected(int colourOf0) {
        Picture p(256, 16);
        p[68] = p[102] = colourOf0;
        p[85] = 15;
        return p;
    }
    // The colour-5 pixels of the status field, where Replace writes what it waits for.
    static std::vector<int> StatusText() {
        std::vector<int> at;
        for (int y = 2; y <= 9; ++y)
            for (int x = 170; x <= 280; ++x)
                if (Point(x, y) == 5) at.push_back(y * 320 + x);
        return at;
    }
};

TEST_F(ReplaceColourTest, EveryPixelOfTheFirstColourTakesTheSecond) {
    // From the canvas, and from the palette bar (cell 0, 0 is colour 254).
    PlayOk(Painted() + "key R\nwait 0.5\n" + Click(5, 5) + Click(6, 6));
    EXPECT_EQ(TilePixels(), Expected(15));
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Tile.CurrentTool, PixovaTool::Pen);
    EXPECT_TRUE(StatusText().empty()) << "the status field is cleared";
    EXPECT_TRUE(MousePointerVisible());

    PlayOk(Painted() + "click 294 118\nwait 0.5\n" + Click(7, 7) + "click 42 177\nwait 0.4\nmove 0 0\nwait 0.2\n");
    EXPECT_EQ(TilePixels(), Expected(254));
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(MousePeek().X, 0) << "the pointer's ranges are whole again";
}

TEST_F(ReplaceColourTest, TheSameColourTwiceChangesNothingButTakesTheSnapshot) {
    PlayOk(Painted() + "key R\nwait 0.5\n" + Click(5, 5) + Click(7, 7));
    EXPECT_EQ(TilePixels(), Expected(0));
    // The stroke snapshot before cell (7, 7) did not hold it; Replace's own does.
    EXPECT_EQ(BlockPixels(Tile.UndoBuffer), Expected(0));
}

TEST_F(ReplaceColourTest, StatusTextsAndThePointerKeptBetweenX35And300) {
    // Waiting for the first colour: the pointer stops at the left and top of its range.
    PlayOk(Painted() + "key R\nwait 0.5\nmove 0 0\nwait 0.2\n");
    const std::vector<int> first = StatusText();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Shared.MouseX, 35);
    EXPECT_EQ(Shared.MouseY, 13);
    PlayOk(Painted() + "key R\nwait 0.5\nmove 319 199\nwait 0.2\n");
    EXPECT_EQ(Shared.MouseX, 300);
    EXPECT_EQ(Shared.MouseY, 195);

    // Waiting for the second: another text.
    PlayOk(Painted() + "key R\nwait 0.5\n" + Click(5, 5) + "wait 0.2\n");
    const std::vector<int> second = StatusText();
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_EQ(Pixel(5, 5), 0) << "nothing is replaced before the second click";
}

}  // namespace
}  // namespace moxil::testing
