// Terrano's tools: the tile picker's layout, refusals and scrolling; block copy's cases and the
// map it leaves; resize with its refusals; the preview's corners and its screen put back.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "formats/block_files.h"
#include "map/map_state.h"
#include "map_fixture.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/shared.h"

namespace moxil::testing {
namespace {

namespace fs = std::filesystem;

// Checks read the globals and the screen as the script's end leaves them, so a script that stops
// inside the picker or the preview leaves that screen up for the Point calls that follow PlayOk.
class MapToolsTest : public MapTest {
protected:
    // A map file of w x h cells, cell (x, y) holding 10 x + y, loaded by name.
    std::string LoadNumbered(int width, int height) {
        // The file is written at once, but the map loads only when the returned script is played.
        // The caller appends its own keys to that script, which already includes AutoLoad and so
        // must come first.
        std::string text = std::to_string(width) + "," + std::to_string(height) + "\r\n";
        // x is the outer loop because a map file lists its cells column by column; swapping the
        // loops would put the numbers in the wrong cells.
        for (int x = 1; x <= width; ++x)
            for (int y = 1; y <= height; ++y) text += std::to_string(10 * x + y) + "\r\n";
        Write("tiles/n.map", text);
        return std::string(AutoLoad) + "key L\nwait 0.5\nclick 100 55\ntype n.map\nkey Enter\nwait 0.5\n";
    }
    // Numbers are unique only up to height 10: there column 1 ends at 20 and column 2 starts at
    // 21. In a taller map (1, 11) and (2, 1) both hold 21.
    static int Numbered(int x, int y) { return 10 * x + y; }
};

// One key line per press, joined into script text; a count of 0 gives an empty string.
std::string Keys(const std::string& name, int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "key " + name + "\n";
    return keys;
}

// The script ends with the picker still open, so the checks see its own screen and cursor, and
// CurrentTile is still the 7 set before entry because no Enter took a tile.
TEST_F(MapToolsTest, ThePickerLaysOutTheTilesAndRefusesStepsOffTheSet) {
    PlayOk(std::string(AutoLoad) + "key Enter\nwait 0.3\n" + Keys("Down", 1) + Keys("Left", 1) + Keys("Right", 20),
           [] { Map.CurrentTile = 7; });
    // 15 tiles of 16: one row of 0..15 at x = 0, 17, .., 255, a column of colour 0 between them.
    for (int n = 1; n <= 15; ++n) {
        // The byte offset is the 4 bytes of width and height, then row 2 of 16 pixels, then column
        // 3: 4 + 32 + 3 = 39. On the screen tile n starts at x = 17 n, so the same pixel of tile 2
        // is at x 37.
        EXPECT_EQ(Point(17 * n + 3, 2), BlockByte(Map.TileSet[static_cast<size_t>(n)], 4 + 2 * 16 + 3)) << n;
        EXPECT_EQ(Point(17 * n - 1, 2), 0) << n;
    }
    // With a step of 17 pixels a second row would start at y 17, so y 20 would lie inside its
    // first tile.
    EXPECT_EQ(Point(5, 20), 0) << "no second row";
    EXPECT_EQ(Map.CursorX, 17 * 15) << "Right stops at the last tile";
    EXPECT_EQ(Map.CursorY, 0) << "Down is refused with one row";
    EXPECT_EQ(Map.CurrentTile, 7);
    // Text row 23 covers y 176 to 183, as rows are 8 pixels high and count from 1. Only the
    // presence of colour 15 is checked, not which digits are printed.
    int printed = 0;
    for (int y = 176; y < 184; ++y)
        for (int x = 0; x < 40; ++x) printed += Point(x, y) == 15;
    EXPECT_GT(printed, 0) << "the chosen number at text row 23";
}

// The picker opens on tile 0 even though the current tile is 7, which is why Enter with no step
// before it takes the blank tile. Starting from 7 makes both outcomes visible: 7 kept after Esc, 0
// after Enter.
TEST_F(MapToolsTest, EscKeepsTheTileAndEnterOnTheTopLeftTakesTheBlankTile) {
    PlayOk(std::string(AutoLoad) + "key Enter\nwait 0.3\nkey Right\nkey Right\nkey Esc\nwait 0.3\n",
           [] { Map.CurrentTile = 7; });
    EXPECT_EQ(Map.CurrentTile, 7);
    EXPECT_EQ(Map.CursorX, 15) << "the editor's cursor is back in its place";
    EXPECT_EQ(StatusLine(), "MapFile:   Map Size: 18 x  10");
    PlayOk(std::string(AutoLoad) + "key Enter\nwait 0.3\nkey Enter\nwait 0.3\n", [] { Map.CurrentTile = 7; });
    EXPECT_EQ(Map.CurrentTile, 0);
}

TEST_F(MapToolsTest, APickerLongerThanTheScreenScrollsToTheLastTile) {
    fs::create_directory(PathOf("many"));
    for (int n = 1; n <= 250; ++n) {
        // Zero-padded numbers keep name order and number order the same, and tile n is filled with
        // colour n, so a pixel read from the picker tells which tile is drawn there.
        char name[16];
        std::snprintf(name, sizeof name, "many/t%03d.til", n);
        Write(name, BlockTile(16, 16, n));
    }
    Write("terrano.inf", "\"many\",16,\"*.til\"\r\n");
    // 18 a row, 14 rows (0..13), 11 of them on the screen; the last tile is 250 = 13 x 18 + 16.
    PlayOk(std::string(AutoLoad) + "key Enter\nwait 0.3\n" + Keys("Down", 20) + Keys("Right", 20));
    // Twenty Downs stop in row 13 at tile 13 x 18 = 234, and the Rights stop 16 tiles on, at 250.
    // Rows 3 to 13 are then on the screen, so row 13 is drawn as the eleventh, at y 170.
    EXPECT_EQ(Map.CursorX, 17 * 16);
    EXPECT_EQ(Map.CursorY, 17 * 10) << "the last row shown";
    EXPECT_EQ(Point(17 * 16 + 3, 17 * 10 + 3), 250);
    EXPECT_EQ(Point(17 * 17 + 3, 17 * 10 + 3), 0) << "nothing after the last tile";
    EXPECT_EQ(Point(3, 3), 3 * 18) << "the first row shown starts with tile 54";
    // Thirteen Ups from tile 250 keep the column: 250 - 13 x 18 = 16.
    PlayOk(std::string(AutoLoad) + "key Enter\nwait 0.3\n" + Keys("Down", 20) + Keys("Right", 20) + Keys("Up", 13) +
           "key Enter\nwait 0.3\n");
    EXPECT_EQ(Map.CurrentTile, 16) << "back up the rows";
}

// After G the first two Spaces mark the corners of the block and the third puts it down with its
// top-left cell at the cursor. The cursor starts on cell (1, 1), and its keys count from wherever
// the previous Space left it.
TEST_F(MapToolsTest, BlockCopyCases) {
    struct Case {
        const char* Name;
        std::string Points;  // the cursor keys and Spaces after G
        std::vector<std::array<int, 3>> Changed;  // x, y, value
    };
    const std::string space = "key Space\n";
    // In "one column right" source and target overlap, and the copy reads cells it has already
    // written: (2, 1) becomes 11, then (3, 1) takes that 11, and so does (4, 1). At the right edge
    // only the block's first column fits, so its second is dropped. Corners marked from bottom
    // right to top left copy nothing.
    const Case cases[] = {
        {"one cell", space + space + Keys("Right", 2) + Keys("Down", 2) + space, {{3, 3, Numbered(1, 1)}}},
        {"onto itself", space + Keys("Right", 1) + Keys("Down", 1) + space + Keys("Left", 1) + Keys("Up", 1) + space, {}},
        {"one column right", space + Keys("Right", 2) + space + Keys("Left", 1) + space,
         {{2, 1, Numbered(1, 1)}, {3, 1, Numbered(1, 1)}, {4, 1, Numbered(1, 1)}}},
        {"stopped at the right edge", space + Keys("Right", 1) + Keys("Down", 1) + space + Keys("Right", 16) + Keys("Up", 1) + space,
         {{18, 1, Numbered(1, 1)}, {18, 2, Numbered(1, 2)}}},
        {"first point below the second", Keys("Right", 1) + Keys("Down", 1) + space + Keys("Left", 1) + Keys("Up", 1) +
                                             space + Keys("Right", 4) + space,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The result is saved and compared as a whole file, so a change to a cell not listed in
        // Changed fails the case too.
        PlayOk(LoadNumbered(18, 10) + "key G\n" + c.Points + "wait 0.3\nkey S\nwait 0.5\nclick 100 55\ntype out.map\nkey Enter\nwait 0.5\n");
        std::vector<int> expected;
        for (int x = 1; x <= 18; ++x)
            for (int y = 1; y <= 10; ++y) expected.push_back(Numbered(x, y));
        // Cells run column by column, 10 to a column: (3, 3) is index 2 x 10 + 2 = 22.
        for (const auto& [x, y, v] : c.Changed) expected[static_cast<size_t>((x - 1) * 10 + y - 1)] = v;
        std::string text = " 18            10 \r\n";
        for (const int v : expected) text += " " + std::to_string(v) + " \r\n";
        EXPECT_EQ(Read("tiles/out.map"), text);
    }
}

// Tab paints cell (1, 1) and the step right paints (2, 1) before the two Spaces mark it as a
// one-cell block. Down paints (2, 2), and the last Space copies the 5 of (2, 1) onto it.
TEST_F(MapToolsTest, BlockCopyStepsPaintInPaintMode) {
    PlayOk(LoadNumbered(18, 10) + "key Tab\nkey G\nkey Right\nkey Space\nkey Space\nkey Down\nkey Space\nwait 0.3\n",
           [] { Map.CurrentTile = 5; });
    EXPECT_EQ(MapCell(1, 1), 5);
    EXPECT_EQ(MapCell(2, 1), 5);
    EXPECT_EQ(MapCell(2, 2), 5);
    EXPECT_EQ(MapCell(3, 3), Numbered(3, 3));
}

TEST_F(MapToolsTest, ResizeKeepsTheTopLeftCells) {
    const std::string resize = "key R\nwait 0.3\ntype 30\nkey Enter\ntype 15\nkey Enter\nwait 0.3\n"
                               "key R\nwait 0.3\ntype 5\nkey Enter\ntype 5\nkey Enter\nwait 0.3\n";
    // This run only grows the map, so the old corner cell (18, 10) can be checked next to the
    // blank cells added to its right and below it.
    PlayOk(LoadNumbered(18, 10) + "key R\nwait 0.3\ntype 30\nkey Enter\ntype 15\nkey Enter\nwait 0.3\n");
    EXPECT_EQ(Map.MapWidth, 30);
    EXPECT_EQ(Map.MapHeight, 15);
    EXPECT_EQ(MapCell(18, 10), Numbered(18, 10));
    EXPECT_EQ(MapCell(19, 10), 0);
    EXPECT_EQ(MapCell(18, 11), 0);
    EXPECT_EQ(MapCell(30, 15), 0);
    EXPECT_EQ(StatusLine(), "MapFile: n.map  Map Size: 30 x  15");
    // A fresh load, grown and then shrunk in one run. Six Rights from column 1 would reach 7 on a
    // wider map; on this one they stop at 5.
    PlayOk(LoadNumbered(18, 10) + resize + "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n");
    EXPECT_EQ(Map.MapWidth, 5);
    EXPECT_EQ(Map.MapHeight, 5);
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) EXPECT_EQ(MapCell(x, y), Numbered(x, y));
    EXPECT_EQ(Map.CellX, 5) << "the cursor stays on the map";
}

// A shrink with the view scrolled: the cursor stays on its cell when the cell is left in the map,
// otherwise it goes to the nearest cell; the next Space lands there.
TEST_F(MapToolsTest, AShrinkKeepsTheCursorOnItsCell) {
    struct Case {
        int Rights;  // steps right after scrolling to 12, from cell (13, 1)
        int CellX;   // the cell after the shrink to 20 x 15
    };
    constexpr Case cases[] = {{5, 18}, {12, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rights);
        // The view is 18 x 10 cells, so "6" twelve times takes the cursor from column 1 to 13.
        // Five Rights then reach 18, which survives the shrink; twelve reach 25, which is pulled
        // in to 20. Seven Downs lead to row 8 in both cases.
        PlayOk(std::string(AutoLoad) + "key R\nwait 0.3\ntype 30\nkey Enter\ntype 15\nkey Enter\nwait 0.3\n" +
                   Keys("6", 12) + Keys("Right", c.Rights) + Keys("Down", 7) +
                   "key R\nwait 0.3\ntype 20\nkey Enter\ntype 15\nkey Enter\nwait 0.3\nkey Space\nwait 0.3\n",
               [] { Map.CurrentTile = 3; });
        EXPECT_EQ(Map.MapWidth, 20);
        // A map 20 wide under a view of 18 columns can scroll by at most 2.
        EXPECT_EQ(Map.ScrollX, 2) << "scrolled back as far as the map asks";
        EXPECT_EQ(Map.CellX, c.CellX);
        EXPECT_EQ(Map.CellY, 8);
        // The view column is CellX - 1 - ScrollX, that is CellX - 3: cell 18 is drawn at x 15 + 16
        // x 15 = 255, cell 20 at 287.
        EXPECT_EQ(Map.CursorX, 15 + 16 * (c.CellX - 3));
        EXPECT_EQ(Map.CursorY, 15 + 16 * 7);
        // The map was blank before the one Space, so a count of 1 shows that the tile landed in a
        // single cell.
        int put = 0;
        for (int x = 1; x <= 20; ++x)
            for (int y = 1; y <= 15; ++y) put += MapCell(x, y) != 0;
        EXPECT_EQ(put, 1);
        EXPECT_EQ(MapCell(c.CellX, 8), 3);
        EXPECT_EQ(ViewPixel(c.CellX - 3, 7, 8, 8), BlockByte(Map.TileSet[3], 4 + 8 * 16 + 8)) << "drawn where it went";
    }
}

// Every answer to the resize box, at every tile size, leaves no pixel of the box: also where the
// view does not reach over it (3 x 1 cells at size 64, 2 x 1 at 90).
TEST_F(MapToolsTest, TheResizeBoxLeavesNoTraceAtAnyTileSize) {
    const auto boxArea = [] {
        std::vector<int> pixels;
        for (int y = 75; y <= 115; ++y)
            for (int x = 90; x <= 215; ++x) pixels.push_back(Point(x, y));
        return pixels;
    };
    // A refused 0 x 0, an accepted 5 x 4, and 200 x 200, whose 40,000 cells exceed the limit of
    // 32,768. That last refusal shows a message, which the final Space closes.
    const char* const answers[] = {"type 0\nkey Enter\ntype 0\nkey Enter\n", "type 5\nkey Enter\ntype 4\nkey Enter\n",
                                   "type 200\nkey Enter\ntype 200\nkey Enter\nwait 0.3\nkey Space\n"};
    for (const int size : {16, 32, 48, 64, 90}) {
        SCOPED_TRACE(size);
        OneTileAt(size);
        // The view redrawn, with no cursor outline, as the resize leaves it.
        PlayOk(std::string(AutoLoad) + "key 8\nwait 0.3\n");
        const std::vector<int> before = boxArea();
        for (const char* answer : answers) {
            SCOPED_TRACE(answer);
            PlayOk(std::string(AutoLoad) + "key R\nwait 0.3\n" + answer + "wait 0.3\n");
            EXPECT_TRUE(boxArea() == before);
        }
    }
}

// A zero, an empty answer or Esc in either field drops the whole resize, even when the other field
// holds a usable 5.
TEST_F(MapToolsTest, ResizeAnswersThatLeaveTheMap) {
    const char* const answers[] = {"type 0\nkey Enter\ntype 5\nkey Enter\n", "type 5\nkey Enter\ntype 0\nkey Enter\n",
                                   "key Enter\ntype 5\nkey Enter\n", "key Esc\ntype 5\nkey Enter\n",
                                   "type 5\nkey Enter\nkey Esc\n",
                                   "type 200\nkey Enter\ntype 200\nkey Enter\nwait 0.3\nkey Space\n"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        PlayOk(LoadNumbered(18, 10) + "key R\nwait 0.3\n" + answer + "wait 0.3\n");
        EXPECT_EQ(Map.MapWidth, 18);
        EXPECT_EQ(Map.MapHeight, 10);
        EXPECT_EQ(MapCell(18, 10), Numbered(18, 10));
    }
}

// The inner frame's corners and the gap to the outer box. A map that fits the 290 x 190 area is
// centred and shown whole: 190 rows still are, with the frames at the screen's edges; beyond
// what the screen holds the top-left part is shown.
TEST_F(MapToolsTest, ThePreviewCorners) {
    struct Case {
        int W, H;
        int X0, Y0, X1, Y1;
        int GapX, GapY;
    };
    // Widths 20 and 21 share the same corners because half the width is rounded down: 150 - 10 =
    // 140 and 150 + 10 = 160. At 190 rows or 300 columns the gap is 4 instead of 5, which puts the
    // outer box exactly on the screen's edge, at 0 and at 199 or 319.
    const Case cases[] = {{20, 12, 140, 94, 160, 106, 5, 5},  {21, 12, 140, 94, 160, 106, 5, 5},
                          {20, 190, 140, 4, 160, 195, 5, 4},  {20, 191, 140, 4, 160, 195, 5, 4},
                          {300, 100, 4, 50, 315, 150, 4, 5},  {290, 12, 5, 94, 295, 106, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        // The script ends on the press, without a key, so the preview is still on the screen when
        // the pixels are read.
        PlayOk(LoadNumbered(c.W, c.H) + "wait 0.3\nclick 10 5\nwait 0.3\nmove 10 48\nwait 0.3\npress\nwait 0.3\n");
        EXPECT_EQ(Point(c.X0 - c.GapX, c.Y0 - c.GapY), 27);
        EXPECT_EQ(Point(c.X1 + c.GapX, c.Y1 + c.GapY), 21);
        EXPECT_EQ(Point(c.X0, c.Y0), 21);
        EXPECT_EQ(Point(c.X0 + 1, c.Y0 + 1), Numbered(1, 1));
        // Map pixels start one inside the inner frame. With the frame at 4 and 315, 310 columns
        // fit; with 4 and 195, 190 rows do. For 20 x 191 the last row shown is therefore 190,
        // whose first cell holds 200.
        const int lastX = std::min(c.W, 310), lastY = std::min(c.H, 190);
        EXPECT_EQ(Point(c.X0 + 1, c.Y0 + lastY), Numbered(1, lastY)) << "the last row shown";
        const int last = Numbered(lastX, lastY);
        EXPECT_EQ(Point(c.X0 + lastX, c.Y0 + lastY), last <= 255 ? last : 0) << "values beyond 255 show colour 0";
    }
}

TEST_F(MapToolsTest, ThePreviewLeavesOnAKeyWithTheScreenPutBack) {
    std::vector<uint8_t> before;
    PlayOk(LoadNumbered(20, 12) + "wait 0.3\n", {}, {});
    // The pixels are copied because the second run draws over the same screen.
    before.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
    // The button is still down when Space closes the preview and is released only afterwards. The
    // mouse then moves to (200, 150), just outside the compared area.
    PlayOk(LoadNumbered(20, 12) + "wait 0.3\nclick 10 5\nwait 0.3\nmove 10 48\nwait 0.3\npress\nwait 0.3\nkey Space\n"
                                  "wait 0.3\nrelease\nmove 200 150\nwait 0.5\n");
    // The area holds the whole preview of a 20 x 12 map, whose outer box runs from (135, 89) to
    // (165, 111).
    for (int y = 60; y < 140; ++y)
        for (int x = 100; x < 200; ++x)
            ASSERT_EQ(Point(x, y), before[static_cast<size_t>(y * ScreenWidth + x)]) << x << ", " << y;
}

}  // namespace
}  // namespace moxil::testing
