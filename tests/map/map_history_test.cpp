// Terrano's history driven through the real program by tests/scripts/terrano_history.play: the
// map saved at every step back and forward equals, cell by cell, the one saved when the map was
// first in that state. And in-process: a run in paint mode is one step per cell moved onto, a
// step brings back the size with the view and the status line, and New Map and a load are steps.
#include <gtest/gtest.h>

#include <string>

#include "formats/text_files.h"
#include "map/map_fixture.h"
#include "support/play_file.h"

namespace moxil::testing {
namespace {

// A map the run saved in the tile directory (where the run has left the current directory).
MapFile Load(const TempDir& dir, const std::string& name) {
    MapFile map;
    EXPECT_EQ(ReadMapFile((dir.path() / "tiles" / name).string(), map), ReadStatus::Ok) << name;
    return map;
}

int CellOf(const MapFile& map, int x, int y) {
    return map.Cells[static_cast<size_t>(x - 1) * static_cast<size_t>(map.Height) + static_cast<size_t>(y - 1)];
}

void ExpectSameMap(const MapFile& a, const MapFile& b, const std::string& what) {
    ASSERT_EQ(a.Width, b.Width) << what;
    ASSERT_EQ(a.Height, b.Height) << what;
    for (int x = 1; x <= a.Width; ++x)
        for (int y = 1; y <= a.Height; ++y) ASSERT_EQ(CellOf(a, x, y), CellOf(b, x, y)) << what << ": cell " << x << ", " << y;
}

TEST(MapHistoryScript, EveryStepSavesTheMapItCameBackTo) {
    TempDir dir;
    const PlayResult r = PlayScriptFile("terrano_history");
    ASSERT_EQ(r.Status, 0) << r.Message;
    // The states themselves: blank, all 7, 3 at (1, 1), 3 copied to (3, 2), then 20 x 12.
    const MapFile s[] = {Load(dir, "s0.map"), Load(dir, "s1.map"), Load(dir, "s2.map"), Load(dir, "s3.map"),
                         Load(dir, "s4.map")};
    EXPECT_EQ(s[0].Width * 100 + s[0].Height, 1810);
    EXPECT_EQ(CellOf(s[0], 1, 1), 0);
    EXPECT_EQ(CellOf(s[1], 18, 10), 7);
    EXPECT_EQ(CellOf(s[2], 1, 1), 3);
    EXPECT_EQ(CellOf(s[2], 3, 2), 7);
    EXPECT_EQ(CellOf(s[3], 3, 2), 3);
    EXPECT_EQ(s[4].Width * 100 + s[4].Height, 2012);
    EXPECT_EQ(CellOf(s[4], 3, 2), 3);
    EXPECT_EQ(CellOf(s[4], 20, 12), 0);
    for (int k = 0; k <= 3; ++k) ExpectSameMap(s[k], Load(dir, "b" + std::to_string(k) + ".map"), "back to " + std::to_string(k));
    for (int k = 1; k <= 4; ++k)
        ExpectSameMap(s[k], Load(dir, "f" + std::to_string(k) + ".map"), "forward to " + std::to_string(k));
    ExpectSameMap(s[0], Load(dir, "b0again.map"), "nothing older");
    ExpectSameMap(s[4], Load(dir, "f4again.map"), "nothing newer");
}

// Tile 7 from the picker.
std::string PickTile7() {
    std::string s = "key Enter\nwait 0.3\n";
    for (int k = 0; k < 7; ++k) s += "key Right\n";
    return s + "key Enter\nwait 0.5\n";
}

TEST_F(MapTest, APaintRunIsOneStepACellAndAStepBringsBackTheSize) {
    // Paint mode on at cell (1, 1), three cells to the right, off again (the put on cell 4 changes
    // nothing): four steps; two back leave cells 1 and 2 painted. Then a resize to 5 x 5 and
    // back: the size, the view and the status line as before.
    PlayOk(std::string(AutoLoad) + PickTile7() + "key Tab\nkey Right\nkey Right\nkey Right\nkey Tab\nwait 0.3\n"
           "key Ctrl+Z\nkey Ctrl+Z\nwait 0.3\n"
           "key R\nwait 0.3\ntype 5\nkey Enter\ntype 5\nkey Enter\nwait 0.5\nkey Ctrl+Z\nwait 0.5\n");
    EXPECT_EQ(MapCell(1, 1), 7);
    EXPECT_EQ(MapCell(2, 1), 7);
    EXPECT_EQ(MapCell(3, 1), 0) << "one step a cell";
    EXPECT_EQ(MapCell(4, 1), 0);
    EXPECT_EQ(Map.MapWidth, 18);
    EXPECT_EQ(Map.MapHeight, 10);
    EXPECT_EQ(ViewPixel(17, 9), 16) << "the view drawn whole again";
    EXPECT_EQ(ViewPixel(1, 0), 103);
    EXPECT_NE(StatusLine().find("18 x  10"), std::string::npos) << StatusLine();
}

TEST_F(MapTest, NewMapAndALoadAreSteps) {
    // A put, saved as p.map; New Map from the drop-down; Ctrl+Z brings the put back, which is
    // the saved map. Then m.map (20 x 12) loaded and Ctrl+Z: p.map's cells again, but the map
    // last loaded or saved is m.map, so they count as unsaved work.
    Write("tiles/m.map", [] {
        std::string text = " 20            12 \r\n";
        for (int k = 0; k < 240; ++k) text += " 5 \r\n";
        return text;
    }());
    const std::string newMapBack = std::string(AutoLoad) + PickTile7() +
                                   "key Space\nwait 0.2\nkey S\nwait 0.5\nclick 100 55\ntype p.map\nkey Enter\nwait 1\n"
                                   "click 10 5\nwait 0.3\nmove 10 18\nwait 0.3\npress\nwait 0.05\nrelease\nwait 0.3\n"
                                   "move 200 150\nwait 0.5\nexpect 20 20 16\nkey Ctrl+Z\nwait 0.5\nexpect 20 20 103\n";
    PlayOk(newMapBack);
    EXPECT_EQ(MapCell(1, 1), 7);
    EXPECT_FALSE(Map.Unsaved) << "the map as saved in p.map";

    PlayOk(newMapBack + "key L\nwait 0.5\nclick 100 55\ntype m.map\nkey Enter\nwait 1\n"
                        "key Ctrl+Z\nwait 0.5\n");
    EXPECT_EQ(Map.MapWidth, 18) << "back before the load";
    EXPECT_EQ(MapCell(1, 1), 7);
    EXPECT_TRUE(Map.Unsaved);
}

}  // namespace
}  // namespace moxil::testing
