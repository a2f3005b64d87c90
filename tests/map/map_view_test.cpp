// The view's layout for every tile size, the cursor's refusals at the four edges per tile size
// (also in paint mode), scrolling within the invariants, and maps smaller than the view.
#include "map/map_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "map/map_state.h"
#include "platform/screen.h"
#include "shell/shared.h"
#include "shell/shell_fixture.h"

namespace moxil {
namespace {

using testing::Headless;

TEST(MapView, LayoutForTheCommonTileSizes) {
    struct Case {
        int Size;
        ViewLayout View;
    };
    const Case cases[] = {{8, {37, 21, 312, 184}},
                          {16, {18, 10, 304, 176}},
                          {24, {11, 6, 280, 160}},
                          {32, {8, 4, 272, 144}},
                          {64, {3, 1, 208, 80}}};
    for (const Case& c : cases) {
        const ViewLayout v = LayoutForTileSize(c.Size);
        EXPECT_EQ(v.Cols, c.View.Cols) << c.Size;
        EXPECT_EQ(v.Rows, c.View.Rows) << c.Size;
        EXPECT_EQ(v.Right, c.View.Right) << c.Size;
        EXPECT_EQ(v.Bottom, c.View.Bottom) << c.Size;
    }
}

TEST(MapView, EveryTakenSizeHasAWholeRowInsideTheScreen) {
    for (int size = 1; size <= MaxMapTileSize; ++size) {
        const ViewLayout v = LayoutForTileSize(size);
        EXPECT_GE(v.Cols, 1) << size;
        EXPECT_GE(v.Rows, 1) << size;
        EXPECT_LE(v.Bottom + 2, ScreenHeight - 1) << size;  // the outer frame
        EXPECT_EQ(v.Right, size * v.Cols + 16) << size;
        // Every view cell lies whole on the screen; at sizes 1 to 3 the frame's right side is
        // clipped.
        EXPECT_LE(ViewOrigin + size * v.Cols - 1, ScreenWidth - 1) << size;
        if (size >= 4) {
            EXPECT_LE(v.Right + 2, ScreenWidth - 1) << size;
        }
    }
    for (int size = MaxMapTileSize + 1; size <= 99; ++size) EXPECT_EQ(LayoutForTileSize(size).Rows, 0) << size;
}

// A view for `size` with the map sized to it and a blank tile 0 of that size.
void SetUpView(int size) {
    ResetMapEditor();
    Shared.TileWidth = Shared.TileHeight = static_cast<int16_t>(size);
    BlockImage blank(static_cast<size_t>(BlockImageWords(size, size)), 0);
    blank[0] = static_cast<int16_t>(size * 8);
    blank[1] = static_cast<int16_t>(size);
    Map.TileSet.assign(1, blank);
    Map.SizeMapToView = true;
    SetupMapView();
    Map.SizeMapToView = false;
    SaveCursorBackdrop();
}

void Steps(CursorStep step, int count) {
    for (int i = 0; i < count; ++i) MoveCursor(step);
}

TEST(MapView, TheCursorStopsAtEveryEdgeOfTheView) {
    for (const int size : {1, 2, 4, 5, 8, 16, 24, 32, 64, 90}) {
        SCOPED_TRACE(size);
        for (const bool paint : {false, true}) {
            const PlayResult r = Headless("", [&] {
                SetUpView(size);
                Map.PaintMode = paint;
                Map.CurrentTile = 7;
                // The first map is the view's size, but never more than a map file holds: at
                // size 1 it has fewer rows than the view.
                const int cols = Map.MapWidth, rows = Map.MapHeight;
                EXPECT_EQ(cols, Map.ViewCols);
                EXPECT_EQ(rows, std::min<int>(Map.ViewRows, 32768 / cols));
                Steps(CursorStep::Left, 1);
                Steps(CursorStep::Up, 1);
                EXPECT_EQ(Map.CursorX, 15);
                EXPECT_EQ(Map.CursorY, 15);
                Steps(CursorStep::Right, cols + 2);
                Steps(CursorStep::Down, rows + 2);
                EXPECT_EQ(Map.CursorX, 15 + size * (cols - 1));
                EXPECT_EQ(Map.CursorY, 15 + size * (rows - 1));
                EXPECT_LE(Map.CursorX + size - 1, ScreenWidth - 1) << "the last column lies on the screen";
                if (size == 1) {
                    EXPECT_EQ(Map.CursorX, 319);
                }
                EXPECT_EQ(Map.CellX, cols);
                EXPECT_EQ(Map.CellY, rows);
                // In paint mode the refused step still puts the tile where the cursor stands.
                EXPECT_EQ(MapCell(cols, rows), paint ? 7 : 0);
                EXPECT_EQ(MapCell(1, 1), paint ? 7 : 0);
                Steps(CursorStep::Left, cols + 2);
                Steps(CursorStep::Up, rows + 2);
                EXPECT_EQ(Map.CursorX, 15);
                EXPECT_EQ(Map.CursorY, 15);
                EXPECT_EQ(Map.CellX, 1);
                EXPECT_EQ(Map.CellY, 1);
            });
            ASSERT_EQ(r.Status, 0) << r.Message;
        }
    }
}

TEST(MapView, ScrollingStaysWithinTheMap) {
    const PlayResult r = Headless("", [] {
        SetUpView(16);
        ClearMap(20, 11);  // two columns and one row more than the view
        for (int i = 0; i < 5; ++i) ScrollMap(ScrollStep::Right);
        for (int i = 0; i < 5; ++i) ScrollMap(ScrollStep::Down);
        EXPECT_EQ(Map.ScrollX, 2);
        EXPECT_EQ(Map.ScrollY, 1);
        EXPECT_EQ(Map.CellX, 3);  // the cursor keeps its place on the screen
        EXPECT_EQ(Map.CellY, 2);
        EXPECT_EQ(Map.CursorX, 15);
        for (int i = 0; i < 5; ++i) ScrollMap(ScrollStep::Left);
        ScrollMap(ScrollStep::Up);
        ScrollMap(ScrollStep::Up);
        EXPECT_EQ(Map.ScrollX, 0);
        EXPECT_EQ(Map.ScrollY, 0);
        EXPECT_EQ(Map.CellX, 1);
        EXPECT_EQ(Map.CellY, 1);

        // A map the view's size never scrolls.
        ClearMap(18, 10);
        ScrollMap(ScrollStep::Right);
        ScrollMap(ScrollStep::Down);
        EXPECT_EQ(Map.ScrollX, 0);
        EXPECT_EQ(Map.ScrollY, 0);
    });
    ASSERT_EQ(r.Status, 0) << r.Message;
}

TEST(MapView, AMapSmallerThanTheViewKeepsTheCursorOnIt) {
    const PlayResult r = Headless("", [] {
        SetUpView(16);
        BoxFill(15, 15, 303, 175, 99);  // so that the cells drawn beyond the map show
        ClearMap(3, 2);
        DrawMapView();
        EXPECT_EQ(Point(15 + 16 * 5, 15 + 16 * 5), 0) << "beyond the map: the blank tile";
        Steps(CursorStep::Right, 10);
        Steps(CursorStep::Down, 10);
        EXPECT_EQ(Map.CellX, 3);
        EXPECT_EQ(Map.CellY, 2);
        // The map shrinking under the cursor pulls the cursor onto its nearest cell.
        ClearMap(20, 12);
        Steps(CursorStep::Right, 10);
        ScrollMap(ScrollStep::Right);
        ScrollMap(ScrollStep::Right);
        ClearMap(4, 3);
        PullCursorIntoMap();
        EXPECT_EQ(Map.ScrollX, 0);
        EXPECT_EQ(Map.CellX, 4);
        EXPECT_EQ(Map.CellY, 2);
        EXPECT_EQ(Map.CursorX, 15 + 16 * 3);
        EXPECT_EQ(Map.CursorY, 15 + 16);
    });
    ASSERT_EQ(r.Status, 0) << r.Message;
}

TEST(MapView, TheCursorIsFourBracketsOfTwelvePixels) {
    const PlayResult r = Headless("", [] {
        SetUpView(16);
        DrawCursor();
        int lit = 0;
        for (int y = 15; y <= 31; ++y)
            for (int x = 15; x <= 31; ++x) lit += Point(x, y) == 15;
        EXPECT_EQ(lit, 12);
        for (const auto& [x, y] : {std::pair{15, 15}, {16, 15}, {15, 16}, {29, 15}, {30, 15}, {30, 16},
                                  {29, 30}, {30, 30}, {30, 29}, {15, 29}, {15, 30}, {16, 30}})
            EXPECT_EQ(Point(x, y), 15) << x << ", " << y;
        MoveCursor(CursorStep::Right);
        EXPECT_EQ(Point(15, 15), 16) << "the screen under the cursor is put back";
    });
    ASSERT_EQ(r.Status, 0) << r.Message;
}

// Steps in every direction leave nothing of the cursor behind: with the cursor's own cell put
// back, the screen is the one before the cursor was first drawn. At size 1 too, where the
// brackets of a 1-pixel cell would reach beyond it.
TEST(MapView, AStepLeavesNothingOfTheCursorAtEverySize) {
    for (const int size : {1, 2, 3, 16}) {
        SCOPED_TRACE(size);
        const PlayResult r = Headless("", [&] {
            SetUpView(size);
            const std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenBytes);
            DrawCursor();
            for (const CursorStep step : {CursorStep::Right, CursorStep::Down, CursorStep::Right, CursorStep::Left,
                                          CursorStep::Up})
                MoveCursor(step);
            RestoreCursorBackdrop();
            EXPECT_TRUE(std::equal(before.begin(), before.end(), ScreenPixels()));
        });
        ASSERT_EQ(r.Status, 0) << r.Message;
    }
}

}  // namespace
}  // namespace moxil
