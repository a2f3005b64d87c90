// The whole-tile effects: Melt at level 1 and Scatter on a two-pixel tile change nothing, Melt
// only moves pixels down and clears what slid below, Scatter keeps the outer ring, Smooth on one
// colour, Texture and Noise within their steps at the ends of the palette, and from the screen:
// each effect's key, its ending with the Pen, and Undo after it.
#include "draw/effects.h"

#include <algorithm>
#include <set>

#include "tile_ops_fixture.h"

namespace moxil::testing {
namespace {

class Effects : public TileOpsTest {};

TEST_F(Effects, CasesThatChangeNothing) {
    struct Case {
        const char* Name;
        void (*Run)();
        int W, H, MeltLevel;
    };
    const Case cases[] = {{"Melt at level 1", MeltTool, 16, 16, 1},  {"Scatter 2 wide", ScatterTool, 2, 16, 3},
                          {"Scatter 2 high", ScatterTool, 16, 2, 3}, {"Scatter 2 x 2", ScatterTool, 2, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OnTileOk(c.W, c.H, Counting(c.W, c.H), [&] {
            Tile.MeltLevel = static_cast<int16_t>(c.MeltLevel);
            c.Run();
        });
        EXPECT_EQ(TilePixels(), Counting(c.W, c.H));
        ExpectCanvasMatchesPreview();
        ExpectFrame();
    }
}

TEST_F(Effects, MeltOnlyMovesPixelsDownAndClearsWhatSlidBelow) {
    // Every column holds colours of its own: column i, row j is 30 + 16 (i - 1) + (j - 1) % 16.
    const int w = 12, h = 20;
    Picture tile;
    for (int j = 1; j <= h; ++j)
        for (int i = 1; i <= w; ++i) tile.push_back(30 + 16 * (i - 1) + (j - 1) % 16);
    OnTileOk(w, h, tile, [] {
        Tile.MeltLevel = 5;
        MeltTool();
    }, "wait 0.5\n");
    const Picture melted = TilePixels();
    EXPECT_NE(melted, tile);
    for (int j = 1; j <= h; ++j)
        for (int i = 1; i <= w; ++i) {
            bool fromAbove = false;
            for (int k = 1; k <= j; ++k) fromAbove |= tile[static_cast<size_t>((k - 1) * w + i - 1)] == Pixel(i, j);
            ASSERT_TRUE(fromAbove) << "pixel " << i << ", " << j << " did not come from above in its column";
        }
    ExpectCanvasMatchesPreview();
    ExpectFrame();
    ExpectClearBeside();
}

TEST_F(Effects, ScatterKeepsTheOuterRing) {
    OnTileOk(16, 16, Counting(16, 16), ScatterTool);
    const Picture before = Counting(16, 16), after = TilePixels();
    EXPECT_NE(after, before);
    for (int k = 0; k < 256; ++k) {
        const int i = k % 16, j = k / 16;
        if (i == 0 || j == 0 || i == 15 || j == 15) {
            ASSERT_EQ(after[static_cast<size_t>(k)], before[static_cast<size_t>(k)]) << k;
        }
    }
    EXPECT_EQ(BlockPixels(Tile.TileBuffer), after) << "Scatter stores the tile";
}

TEST_F(Effects, SmoothOnOneColourMovesOnlyToALowerIndexWithinFour) {
    // Spread out, no entry lies within 4 of colour 100; then entry 40 is made one that does.
    OnTileOk(6, 5, Picture(30, 100), [] {
        SpreadPalette();
        SmoothTool();
    });
    EXPECT_EQ(TilePixels(), Picture(30, 100));
    OnTileOk(6, 5, Picture(30, 100), [] {
        SpreadPalette();
        const auto& c = Shared.PalArray[100];
        SetEntry(40, c[0] + 2, c[1] - 3, c[2] + 4);
        SetEntry(150, c[0], c[1], c[2]);  // a higher index of the same colour is never chosen
        SmoothTool();
    });
    EXPECT_EQ(TilePixels(), Picture(30, 40));
    ExpectCanvasMatchesPreview();
}

TEST_F(Effects, TextureAndNoiseStayWithinTheirStepsAndThePalette) {
    struct Case {
        const char* Name;
        void (*Run)();
        int Left;
        int From;  // the tile's one colour
        std::vector<int> Allowed;
    };
    const Case cases[] = {
        {"Texture of 100", TextureTool, 100, 16, {98, 99, 100, 101}},
        {"Texture of 0", TextureTool, 0, 16, {0, 1}},
        {"Texture of 1", TextureTool, 1, 16, {0, 1, 2}},
        {"Texture of 255", TextureTool, 255, 16, {253, 254, 255}},
        {"Noise of 100", NoiseTool, 0, 100, {99, 101}},
        {"Noise of 0", NoiseTool, 0, 0, {0, 1}},
        {"Noise of 255", NoiseTool, 0, 255, {254, 255}},
        {"Noise of the grid colour", NoiseTool, 0, 20, {179, 181}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OnTileOk(16, 16, Picture(256, c.From), [&] {
            Tile.LeftColour = static_cast<int16_t>(c.Left);
            c.Run();
        }, "wait 2\n");  // Noise reads the clock at every pixel
        const Picture after = TilePixels();
        for (int p : after) ASSERT_NE(std::find(c.Allowed.begin(), c.Allowed.end(), p), c.Allowed.end()) << p;
        EXPECT_EQ(BlockPixels(Tile.TileBuffer), after) << "the effect stores the tile";
        if (c.Run == TextureTool) {
            EXPECT_GE(std::set<int>(after.begin(), after.end()).size(), c.Allowed.size() - 1) << "shades of one colour";
        }
    }
}

// From the screen: a tile with a few colours, the effect's key, then Edit > Undo.
TEST_F(Effects, EachKeyEndsWithThePenAndUndoGivesBackTheTile) {
    auto click = [](int i, int j, const char* button) { return "click " + At16(i, j) + " " + button + "\nwait 0.4\n"; };
    std::string painted = "wait 0.5\nclick 147 177\nwait 0.6\nkey F\n" + click(8, 8, "") + "key P\nwait 0.3\n";
    for (int k = 1; k <= 16; ++k) painted += click(k, k, "right") + click(k, 17 - k, "right");
    for (int i = 3; i <= 12; ++i) painted += click(i, 5, "");
    painted += "click 42 177\nwait 0.6\n";  // the left colour 254 for Texture
    PlayOk(painted);
    const Picture before = TilePixels();

    for (const char* key : {"5", "6", "7", "8", "9"}) {
        SCOPED_TRACE(std::string("key ") + key);
        PlayOk(painted + "key " + key + "\nwait 0.6\n");
        EXPECT_NE(TilePixels(), before);
        EXPECT_EQ(Tile.CurrentTool, PixovaTool::Pen);
        EXPECT_TRUE(MousePointerVisible());
        ExpectCanvasMatchesPreview();
        ExpectFrame();
        PlayOk(painted + "key " + key + "\nwait 0.6\n" + EditItem(18));
        EXPECT_EQ(TilePixels(), before);
    }
}

}  // namespace
}  // namespace moxil::testing
