// Undo and the clipboard through the Edit menu: Cut with its corners in either order, Copy,
// Paste (also at the last cell), Paste Trans, Undo twice, Paste before anything was cut, and a
// wide clipboard pasted at the right edge of a wide tile.
#include "editor_fixture.h"

namespace moxil::testing {
namespace {

class EditCommands : public EditorTest {
protected:
    static std::string Cut() { return EditItem(30); }
    static std::string Copy() { return EditItem(40); }
    static std::string Paste() { return EditItem(50); }
    static std::string PasteTrans() { return EditItem(60); }
    static std::string Undo() { return EditItem(18); }
    static std::string Click(int i, int j, const char* button = "") {
        return "click " + At16(i, j) + " " + button + "\nwait 0.4\n";
    }
    static int& At(std::vector<int>& tile, int i, int j) { return tile[static_cast<size_t>((j - 1) * 16 + (i - 1))]; }
};

TEST_F(EditCommands, CutWithCornersInEitherOrderThenPaste) {
    // Cell (3, 3) in the left colour 0, cell (4, 4) in the right colour 15.
    PlayOk("wait 0.5\n" + Click(3, 3) + Click(4, 4, "right") + Cut() + Click(4, 4) + Click(3, 3) + Paste() +
           Click(10, 10));
    std::vector<int> expected(256, 16);
    for (int i : {3, 4})
        for (int j : {3, 4}) At(expected, i, j) = 15;
    At(expected, 10, 10) = 0;
    At(expected, 11, 11) = 15;
    EXPECT_EQ(TilePixels(), expected);
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Point(4, 13), 255) << "the canvas background after an Edit command";
    EXPECT_EQ(Point(215, 154), 255);
    EXPECT_EQ(Point(136, 13), 20) << "preview frame";

    // A cut of one cell cuts one pixel and paints it in the right colour.
    PlayOk("wait 0.5\n" + Click(6, 6) + Cut() + Click(6, 6) + Click(6, 6));
    EXPECT_EQ(Pixel(6, 6), 15);
    EXPECT_EQ(Tile.ClipBuffer[0], 8);
    EXPECT_EQ(Tile.ClipBuffer[1], 1);
}

TEST_F(EditCommands, CopyLeavesTheTileAndPasteAtTheLastCellKeepsOnePixel) {
    PlayOk("wait 0.5\n" + Click(1, 1) + Click(2, 1, "right") + Copy() + Click(1, 1) + Click(2, 2) + Paste() +
           Click(16, 16));
    std::vector<int> expected(256, 16);
    At(expected, 1, 1) = 0;
    At(expected, 2, 1) = 15;
    At(expected, 16, 16) = 0;
    EXPECT_EQ(TilePixels(), expected);
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Point(153, 30), 20) << "the frame past the last pixel";
    EXPECT_EQ(Point(154, 31), 255) << "background beside the preview";
}

TEST_F(EditCommands, PasteTransKeepsTheTileUnderColourZeroAndUndoTwiceIsUndoOnce) {
    // The tile in 15, then cell (2, 2) in 0 and cell (3, 2) in 254 (picked from the bar).
    const std::string setUp = "wait 0.5\nkey F\n" + Click(8, 8, "right") + "key P\n" + Click(2, 2) +
                              "click 42 177\nwait 0.6\n" + Click(3, 2) + Copy() + Click(2, 2) + Click(3, 2);
    PlayOk(setUp + PasteTrans() + Click(8, 8) + Paste() + Click(8, 10));
    std::vector<int> expected(256, 15);
    At(expected, 2, 2) = 0;
    At(expected, 3, 2) = 254;
    std::vector<int> afterTrans = expected;
    At(afterTrans, 9, 8) = 254;
    std::vector<int> afterPaste = afterTrans;
    At(afterPaste, 8, 10) = 0;
    At(afterPaste, 9, 10) = 254;
    EXPECT_EQ(TilePixels(), afterPaste);

    PlayOk(setUp + PasteTrans() + Click(8, 8) + Paste() + Click(8, 10) + Undo());
    EXPECT_EQ(TilePixels(), afterTrans);
    PlayOk(setUp + PasteTrans() + Click(8, 8) + Paste() + Click(8, 10) + Undo() + Undo());
    EXPECT_EQ(TilePixels(), afterTrans) << "a second Undo gives the same picture";
    ExpectCanvasMatchesPreview();
}

TEST_F(EditCommands, PasteBeforeAnyCutLeavesTheTileAndGoesOn) {
    PlayOk("wait 0.5\n" + Click(5, 5) + Paste() + Click(8, 8) + PasteTrans() + Click(9, 9) + "key E\nwait 0.2\n",
           [] { Tile.LeftColour = 100; });
    std::vector<int> expected(256, 16);
    At(expected, 5, 5) = 100;
    At(expected, 8, 8) = 100;  // no paste is waiting: the click is an ordinary pen stroke
    At(expected, 9, 9) = 100;
    EXPECT_EQ(TilePixels(), expected);
    EXPECT_EQ(Tile.CurrentTool, PixovaTool::Erase);
}

// A 61-wide clipboard pasted at the last column of a 61 x 61 tile would reach x 257, over the
// tool panel: only the pixel inside the tile is written.
TEST_F(EditCommands, AWideClipboardPastedAtTheRightEdgeStaysInTheTile) {
    const auto big = [] {
        Shared.TileWidth = Shared.TileHeight = 61;
        Tile.LeftColour = 100;
    };
    PlayOk("wait 0.5\nkey F\nwait 0.3\n", big);  // the Fill button is left pressed in both runs
    const std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenBytes);
    PlayOk("wait 0.5\nkey F\nclick 60 60\nwait 0.4\n" + Copy() + "click 8 14\nwait 0.4\nclick 126 134\nwait 0.4\n" +
               Paste() + "click 126 74\nwait 0.4\n",
           big);
    EXPECT_EQ(Tile.ClipBuffer[0], 60 * 8);
    EXPECT_EQ(Point(Tile.PreviewX + 62, 50), 20) << "preview frame";
    EXPECT_EQ(Point(Tile.PreviewX + 63, 50), 255) << "canvas background";
    int changed = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 219; x < ScreenWidth; ++x)
            if (y > 10 && y < 158 && ScreenPixels()[y * ScreenWidth + x] != before[y * ScreenWidth + x]) ++changed;
    EXPECT_EQ(changed, 0) << "pixels changed right of the canvas frame";
}

}  // namespace
}  // namespace moxil::testing
