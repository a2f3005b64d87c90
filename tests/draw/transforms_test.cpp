// The Image menu's transforms on tiles of known pixels: flips and Rotate undone by themselves,
// their exact results, Rotate's new grid and size labels, Invert, Pixelate's growing blocks and
// the Melt Level box.
#include "draw/transforms.h"

#include "tile_ops_fixture.h"

namespace moxil::testing {
namespace {

class Transforms : public TileOpsTest {};

struct Transform {
    const char* Name;
    void (*Run)();
};
// An entry here must be its own inverse, because the next test runs it twice and expects the
// starting picture. Pixelate loses pixels, so it has a test of its own.
constexpr Transform AllTransforms[] = {
    {"Flip H.", FlipHorizontal}, {"Flip V.", FlipVertical}, {"Rotate", RotateTile}, {"Invert", InvertColours}};

// Rotate swaps width and height, so a 5 x 3 tile is 3 x 5 between the two runs and the second run
// brings the size back. The sizes cover a square, a wide tile, a tall one and 61 x 61.
TEST_F(Transforms, EachTwiceGivesBackTheTile) {
    struct Size {
        int W, H;
    };
    for (const Transform& t : AllTransforms)
        for (const Size s : {Size{16, 16}, Size{5, 3}, Size{2, 7}, Size{61, 61}}) {
            SCOPED_TRACE(std::string(t.Name) + " " + std::to_string(s.W) + " x " + std::to_string(s.H));
            OnTileOk(s.W, s.H, Counting(s.W, s.H), [&] {
                t.Run();
                t.Run();
            });
            EXPECT_EQ(Shared.TileWidth, s.W);
            EXPECT_EQ(Shared.TileHeight, s.H);
            EXPECT_EQ(TilePixels(), Counting(s.W, s.H));
            ExpectCanvasMatchesPreview();
            ExpectFrame();
            ExpectClearBeside();
            EXPECT_TRUE(MousePointerVisible());
        }
}

TEST_F(Transforms, ExactResults) {
    struct Case {
        const char* Name;
        void (*Run)();
        int W, H;
        Picture Before;
        int NewW, NewH;
        Picture After;
    };
    // Pictures are listed row by row, so a 3 x 2 tile is 40 41 42 over 43 44 45. Rotate fills new
    // pixel (x, y), counted from 0, with old pixel (W - 1 - y, H - 1 - x): in the 3 x 2 case new
    // (0, 0) is old (2, 1), colour 45, and new (1, 0) is old (2, 0), colour 42. Invert gives 255
    // minus the colour, so 16 becomes 239.
    const Case cases[] = {
        {"Flip H.", FlipHorizontal, 3, 2, {40, 41, 42, 43, 44, 45}, 3, 2, {42, 41, 40, 45, 44, 43}},
        {"Flip V.", FlipVertical, 3, 2, {40, 41, 42, 43, 44, 45}, 3, 2, {43, 44, 45, 40, 41, 42}},
        // A B / C D becomes D B / C A: a mirror about the rising diagonal, not a quarter turn.
        {"Rotate 2 x 2", RotateTile, 2, 2, {40, 41, 42, 43}, 2, 2, {43, 41, 42, 40}},
        {"Rotate a row", RotateTile, 2, 1, {40, 41}, 1, 2, {41, 40}},
        {"Rotate 3 x 2", RotateTile, 3, 2, {40, 41, 42, 43, 44, 45}, 2, 3, {45, 42, 44, 41, 43, 40}},
        {"Invert", InvertColours, 2, 2, {0, 16, 255, 100}, 2, 2, {255, 239, 0, 155}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OnTileOk(c.W, c.H, c.Before, c.Run);
        EXPECT_EQ(Shared.TileWidth, c.NewW);
        EXPECT_EQ(Shared.TileHeight, c.NewH);
        EXPECT_EQ(TilePixels(), c.After);
        ExpectCanvasMatchesPreview();
        // Restore draws TileBuffer at the top of the preview: after Flip H. it is the tile itself.
        if (c.Run == FlipHorizontal) {
            EXPECT_EQ(BlockPixels(Tile.TileBuffer), c.After);
        }
    }
}

TEST_F(Transforms, UndoSnapshotTakenByFlipsAndRotateButNotInvert) {
    const Picture before = Counting(4, 3);
    for (const Transform& t : AllTransforms) {
        SCOPED_TRACE(t.Name);
        // The snapshot on entry is of a different picture, so a fresh one shows.
        OnTileOk(4, 3, before, [&] {
            BoxFill(Tile.PreviewX + 1, 14, Tile.PreviewX + 4, 16, 77);
            TakeUndoSnapshot();
            // TileBuffer still holds the original picture, so this puts it back on the preview
            // while UndoBuffer keeps the 4 x 3 = 12 pixels of 77. An undo buffer equal to the
            // original then shows that the transform took its own snapshot.
            PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
            t.Run();
        });
        const Picture undo = BlockPixels(Tile.UndoBuffer);
        if (std::string(t.Name) == "Invert") {
            EXPECT_EQ(undo, Picture(12, 77));
        } else {
            EXPECT_EQ(undo, before);
        }
    }
}

TEST_F(Transforms, RotateOfSixteenByEightRedrawsTheGridAndSizeLabels) {
    // The size labels as the screen shows them for an 8 x 16 tile.
    OnTileOk(8, 16, Counting(8, 16), [] {});
    std::vector<int> labels;
    for (int y = 130; y <= 155; ++y)
        for (int x = 286; x <= 318; ++x) labels.push_back(Point(x, y));

    OnTileOk(16, 8, Counting(16, 8), RotateTile);
    EXPECT_EQ(Shared.TileWidth, 8);
    EXPECT_EQ(Shared.TileHeight, 16);
    // At 8 x 16 the grid has 8 columns of 16 pixels from x 5 and 16 rows of 8 from y 13. That puts
    // the right line at 5 + 8 * 16 = 133, the bottom line at 13 + 16 * 8 = 141 and the first line
    // between columns at 5 + 16 = 21.
    EXPECT_EQ(Tile.CellWidth, 16);
    EXPECT_EQ(Tile.CellHeight, 8);
    EXPECT_EQ(Tile.GridRight, 133);
    EXPECT_EQ(Tile.GridBottom, 141);
    EXPECT_EQ(Point(133, 141), 20) << "the new grid's corner";
    EXPECT_EQ(Point(21, 141), 20) << "a line between the new columns";
    EXPECT_EQ(Point(50, 149), 16) << "the old grid's bottom line is gone";
    EXPECT_EQ(Point(153, 20), 16) << "the old preview frame is gone";
    ExpectCanvasMatchesPreview();
    ExpectFrame();
    ExpectClearBeside();
    std::vector<int> shown;
    for (int y = 130; y <= 155; ++y)
        for (int x = 286; x <= 318; ++x) shown.push_back(Point(x, y));
    EXPECT_EQ(shown, labels) << "x-8 and y-16";
}

TEST_F(Transforms, PixelateBlocksGrowFromTwoToFiveAfterEntry) {
    // Each Pixelate in turn on the same picture, as the Image menu calls it (PixelSize one more).
    const int w = 16, h = 16;
    const Picture picture = Counting(w, h);
    std::vector<Picture> results;
    std::vector<int> sizes;
    OnTileOk(w, h, picture, [&] {
        for (int k = 0; k < 5; ++k) {
            // Starts the round from the original picture; without this, block size 3 would work on
            // a picture already coarsened to blocks of 2.
            PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
            RepaintGrid();
            // The caller raises PixelSize and Pixelate holds it at 5: the fifth round goes in with
            // 6 and is recorded as 5, so the last two rounds have equal blocks.
            ++Tile.PixelSize;
            Pixelate();
            results.push_back(TilePixels());
            sizes.push_back(Tile.PixelSize);
            // A fatal failure here returns from the lambda alone, so the checks after OnTileOk
            // still run on the rounds recorded so far.
            ASSERT_NO_FATAL_FAILURE(ExpectCanvasMatchesPreview());
            ASSERT_NO_FATAL_FAILURE(ExpectFrame());
            ASSERT_NO_FATAL_FAILURE(ExpectClearBeside());
            ASSERT_EQ(Tile.CurrentTool, PixovaTool::Pen);
            ASSERT_TRUE(MousePointerVisible());
        }
    }, "wait 2\n");
    EXPECT_EQ(sizes, (std::vector<int>{2, 3, 4, 5, 5}));
    for (size_t k = 0; k < results.size(); ++k) {
        const int p = sizes[k];
        Picture expected;
        // A pixel takes the colour of its block's top-left pixel, found by integer division: with
        // p = 3, pixel (7, 4) reads index 4 / 3 * 3 * 16 + 7 / 3 * 3 = 54, which is pixel (6, 3).
        // Blocks cut off at the right or bottom edge still have that corner inside the tile.
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) expected.push_back(picture[static_cast<size_t>(j / p * p * w + i / p * p)]);
        EXPECT_EQ(results[k], expected) << "block size " << p;
    }
}

TEST_F(Transforms, MeltLevelBoxMovesBetweenOneAndFiveAndOnlyEnterClosesIt) {
    struct Case {
        int Start;
        const char* Keys;
        int Level;
        bool Closed;
    };
    // Levels stop at both ends, so from 3 four Lefts go 2, 1, 1, 1 and the Right then gives 2.
    // MeltLevel follows the arrows at once, without Enter. Where Closed is false the script ends
    // with the box still open.
    const Case cases[] = {
        {3, "", 3, false},
        {3, "key Left\n", 2, false},
        {1, "key Left\nkey Enter\n", 1, true},
        {5, "key Right\nkey Right\nkey Enter\n", 5, true},
        {3, "key Left\nkey Left\nkey Left\nkey Left\nkey Right\n", 2, false},
        {3, "key Esc\nkey Space\nkey x\nkey Up\nkey Down\nclick 160 100\n", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Keys);
        std::vector<uint8_t> before;
        OnTile(4, 4, Counting(4, 4), [&] {
            before.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
            Tile.MeltLevel = static_cast<int16_t>(c.Start);
            MeltLevelBox();
        }, std::string("wait 0.5\n") + c.Keys);
        EXPECT_EQ(Tile.MeltLevel, c.Level);
        EXPECT_EQ(Ran, c.Closed);
        const std::vector<uint8_t> after(ScreenPixels(), ScreenPixels() + ScreenBytes);
        if (c.Closed) {
            EXPECT_EQ(after, before) << "the screen under the box comes back";
            continue;
        }
        // The mark in its colour stands under the dot of its level.
        int left = 320, right = -1;
        for (int y = 90; y <= 100; ++y)
            for (int x = 100; x <= 200; ++x)
                if (Point(x, y) == 241) left = std::min(left, x), right = std::max(right, x);
        EXPECT_GE(left, 20 * c.Level + 90);
        EXPECT_LE(right, 20 * c.Level + 96);
    }
}

}  // namespace
}  // namespace moxil::testing
