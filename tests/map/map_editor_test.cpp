// Terrano from entry to exit: the entry screen and status line, the settings prompt and dialog
// with terrano.inf, the keys that put, fill and pick up, maps saved and loaded, refused map
// files, New Map, and the three ways out.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_dialog.h"
#include "formats/text_files.h"
#include "map/map_file_ops.h"
#include "map/map_state.h"
#include "platform/files.h"
#include "shell/shared.h"
#include "map_fixture.h"

namespace moxil::testing {
namespace {

namespace fs = std::filesystem;

class MapEditorTest : public MapTest {};


// The browser's name field, a typed name and Enter.
std::string TypeName(const std::string& name) {
    return "wait 0.5\nclick 100 55\ntype " + name + "\nkey Enter\nwait 0.5\n";
}

// A map file as the suite writes it.
std::string MapText(int width, int height, const std::vector<int>& cells) {
    auto number = [](int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; };
    std::string first = number(width);
    first.resize(14, ' ');
    std::string text = first + number(height) + "\r\n";
    for (const int v : cells) text += number(v) + "\r\n";
    return text;
}

TEST_F(MapEditorTest, EntryShowsAnEmptyMapTheSizeOfTheViewWithTheCursorTopLeft) {
    PlayOk(AutoLoad, {}, [] {});
    EXPECT_EQ(Map.MapWidth, 18);
    EXPECT_EQ(Map.MapHeight, 10);
    EXPECT_EQ(Map.TileCount, 15);
    EXPECT_EQ(Map.CellX, 1);
    EXPECT_EQ(Map.CellY, 1);
    EXPECT_FALSE(Map.Unsaved);
    EXPECT_EQ(StatusLine(), "MapFile:   Map Size: 18 x  10");
    EXPECT_EQ(Point(15, 15), 15);
    EXPECT_EQ(Point(30, 30), 15);
    EXPECT_EQ(Point(20, 20), 16);
    EXPECT_EQ(Point(11, 11), 24);
    EXPECT_EQ(Point(12, 12), 27);
    EXPECT_EQ(Point(306, 178), 24);
    EXPECT_EQ(fs::path(CurrentDirectory()).filename(), "tiles");
}

TEST_F(MapEditorTest, PutFillAndPickUp) {
    PlayOk(std::string(AutoLoad) + "key Space\nkey Right\nkey u\nkey Left\nkey u\nkey f\nwait 0.3\n", [] { Map.CurrentTile = 3; });
    for (int x = 1; x <= 18; ++x)
        for (int y = 1; y <= 10; ++y) ASSERT_EQ(MapCell(x, y), 3);
    EXPECT_EQ(Map.CurrentTile, 3) << "U took cell (1, 1) after the empty cell (2, 1)";
    EXPECT_TRUE(Map.Unsaved);
    const BlockImage& tile = Map.TileSet[3];
    EXPECT_EQ(ViewPixel(17, 9, 4, 6), BlockByte(tile, 4 + 6 * 16 + 4));
}

TEST_F(MapEditorTest, ACellBeyondTheTileSetShowsBlankAndIsPickedUp) {
    std::vector<int> cells(180, 2);
    cells[0] = 99;
    Write("tiles/big.map", MapText(18, 10, cells));
    PlayOk(std::string(AutoLoad) + "key L\n" + TypeName("big.map") + "key U\n");
    EXPECT_EQ(Map.CurrentTile, 99);
    EXPECT_EQ(ViewPixel(0, 0, 8, 8), 16);
    EXPECT_EQ(ViewPixel(1, 0, 8, 8), BlockByte(Map.TileSet[2], 4 + 8 * 16 + 8));
    EXPECT_EQ(Map.MapFileName, "big.map");
}

TEST_F(MapEditorTest, AMapSavedByNameIsReadBackByItsRow) {
    PlayOk(std::string(AutoLoad) + "key Space\nkey Right\nkey Down\nkey Space\n" + "key S\n" + TypeName("m.map") +
               "key f\nwait 0.3\nkey L\nwait 0.5\nclick 80 75\nwait 0.5\n",
           [] { Map.CurrentTile = 5; });
    std::vector<int> cells(180, 0);
    cells[0] = 5;
    cells[10 + 1] = 5;  // cell (2, 2), column by column
    EXPECT_EQ(Read("tiles/m.map"), MapText(18, 10, cells));
    EXPECT_EQ(fs::file_size(PathOf("tiles/m.map")), 20u + 180u * 5u);
    EXPECT_EQ(MapCell(1, 1), 5);
    EXPECT_EQ(MapCell(2, 2), 5);
    EXPECT_EQ(MapCell(3, 3), 0);
    EXPECT_FALSE(Map.Unsaved);
    EXPECT_EQ(Map.MapFileName, "m.map");
}

TEST_F(MapEditorTest, AFailedSaveLeavesTheStatusLineNamingNoFile) {
    fs::create_directory(PathOf("tiles/dir.map"));
    PlayOk(std::string(AutoLoad) + "key S\n" + TypeName("dir.map") + "expect 61 68 27\nkey x\nwait 0.3\n");
    EXPECT_EQ(StatusLine(), "MapFile:   Map Size: 18 x  10");
    EXPECT_EQ(Map.MapFileName, "");
}

TEST_F(MapEditorTest, AHandEditedMapWithCommasLoadsAndASmallerMapPullsTheCursorIn) {
    Write("tiles/hand.map", "3,2\r\n1,2,3,4,5,6\r\n");
    PlayOk(std::string(AutoLoad) + "key Right\nkey Right\nkey Right\nkey Right\nkey Down\nkey Down\nkey Down\n" +
           "key L\n" + TypeName("hand.map") + "key Right\nkey Down\nkey Down\n");
    EXPECT_EQ(Map.MapWidth, 3);
    EXPECT_EQ(Map.MapHeight, 2);
    EXPECT_EQ(MapCell(1, 1), 1);
    EXPECT_EQ(MapCell(1, 2), 2);
    EXPECT_EQ(MapCell(3, 2), 6);
    EXPECT_EQ(Map.CellX, 3);
    EXPECT_EQ(Map.CellY, 2);
    EXPECT_EQ(Map.CursorX, 15 + 2 * 16);
    EXPECT_EQ(Map.CursorY, 15 + 16);
}

TEST_F(MapEditorTest, BrokenMapFilesAreRefusedAndTheMapStays) {
    const char* const files[] = {"0,5\r\n", "5,-1\r\n", "200,200\r\n1\r\n", "2,2\r\n1,2,3\r\n", "abc"};
    for (const char* bytes : files) {
        SCOPED_TRACE(bytes);
        Write("tiles/bad.map", bytes);
        PlayOk(std::string(AutoLoad) + "key Space\nkey L\n" + TypeName("bad.map") + "key Space\nwait 0.3\n",
               [] { Map.CurrentTile = 4; });
        EXPECT_EQ(Map.MapWidth, 18);
        EXPECT_EQ(Map.MapHeight, 10);
        EXPECT_EQ(MapCell(1, 1), 4);
        EXPECT_TRUE(Map.Unsaved);
    }
}

TEST_F(MapEditorTest, NewMapFromTheDropDown) {
    PlayOk(std::string(AutoLoad) + "key Space\nkey S\n" + TypeName("m.map") +
               "click 10 5\nwait 0.3\nmove 10 18\nwait 0.3\npress\nwait 0.05\nrelease\nwait 0.3\nmove 200 150\nwait 0.5\n",
           [] { Map.CurrentTile = 4; });
    EXPECT_EQ(Map.MapWidth, 20);
    EXPECT_EQ(Map.MapHeight, 12);
    EXPECT_EQ(MapCell(1, 1), 0);
    EXPECT_EQ(Map.MapFileName, "");
    EXPECT_EQ(ViewPixel(0, 0, 8, 8), 16) << "the view shows the new map after the drop-down closes";
    EXPECT_EQ(ViewPixel(1, 1, 8, 8), 16);
}

TEST_F(MapEditorTest, TheThreeWaysOut) {
    struct Case {
        const char* Name;
        const char* Script;
    };
    const Case cases[] = {
        {"Esc", "key Esc\n"},
        {"released over the view", "move 10 5\npress\nwait 0.1\nmove 100 100\nwait 0.1\nrelease\n"},
        {"Exit Map", "click 10 5\nwait 0.3\nmove 10 61\nwait 0.3\npress\nwait 0.05\nrelease\nwait 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bool left = false;
        PlayOk(std::string(AutoLoad) + c.Script, {}, [&] { left = true; });
        EXPECT_TRUE(left);
    }
    EXPECT_EQ(CurrentDirectory(), Dir.path().string()) << "Exit Map changes back to the start directory";
}

TEST_F(MapEditorTest, TheDialogTypedByHandWritesTerranoInf) {
    struct Case {
        const char* Name;
        const char* Stored;  // nullptr: no terrano.inf
        const char* Before;  // keys before the dialog
    };
    const Case cases[] = {{"only !", "!", ""},
                          {"missing", nullptr, ""},
                          {"empty", "", ""},
                          {"a broken line", "\"tiles\",200,\"*.til\"\r\n", ""},
                          {"another key at the prompt", "\"old\",8,\"*.abc\"\r\n", "wait 0.5\nkey x\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(PathOf("terrano.inf"));
        if (c.Stored) Write("terrano.inf", c.Stored);
        PlayOk(std::string(c.Before) + "wait 0.5\ntype tiles\nkey Enter\ntype 16\nkey Enter\ntype til\nkey Enter\nwait 0.5\n");
        EXPECT_EQ(Read("terrano.inf"), "\"tiles\",16,\"*.til\"\r\n");
        EXPECT_EQ(Map.TileCount, 15);
        EXPECT_EQ(Map.MapTileMask, "*.til");
    }
}

TEST_F(MapEditorTest, TheTypedTileSize) {
    struct Case {
        const char* Typed;
        int Size;  // 0: cancelled
    };
    // 95 and 0x are refused with the size message and asked again; then 8 is taken.
    const Case cases[] = {{"1a", 1}, {"8", 8}, {"a1", 0}, {"95\nkey Enter\nwait 0.3\nkey Space\nwait 0.3\ntype 8", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Write("terrano.inf", "!");
        bool left = false;
        const std::string rest = c.Size == 0 ? "" : "type til\nkey Enter\nwait 0.5\n";
        PlayOk(std::string("wait 0.5\ntype tiles\nkey Enter\ntype ") + c.Typed + "\nkey Enter\nwait 0.3\n" + rest, {},
               [&] { left = true; });
        if (c.Size == 0) {
            EXPECT_TRUE(left);
            EXPECT_EQ(Shared.StatusFlag, 1);
            EXPECT_EQ(Read("terrano.inf"), "!");
        } else {
            EXPECT_FALSE(left);
            EXPECT_EQ(Shared.TileWidth, c.Size);
            EXPECT_EQ(Map.MapWidth, LayoutForTileSize(c.Size).Cols);
        }
    }
}

TEST_F(MapEditorTest, AnEmptyAnswerOrEscCancels) {
    for (const char* keys : {"key Enter\n", "key Esc\n", "type t\nkey Enter\nkey Enter\n",
                             "type t\nkey Enter\ntype 16\nkey Enter\nkey Esc\n"}) {
        SCOPED_TRACE(keys);
        Write("terrano.inf", "!");
        bool left = false;
        PlayOk(std::string("wait 0.5\n") + keys, {}, [&] { left = true; });
        EXPECT_TRUE(left);
        EXPECT_EQ(CurrentDirectory(), Dir.path().string());
    }
}

TEST_F(MapEditorTest, AnInvalidDirectoryGoesOnInTheStartDirectory) {
    Write("terrano.inf", "\"nowhere\",16,\"*.til\"\r\n");
    // The start directory's bgtile.til (15 x 15) is its one tile; palbar.til is taller than 16.
    PlayOk(std::string(AutoLoad) + "key Space\nwait 0.3\n");
    EXPECT_EQ(CurrentDirectory(), Dir.path().string());
    EXPECT_EQ(Map.TileCount, 1);
}

// A settings file may send the tiles and the maps anywhere: a directory outside the start
// directory, by its full name or by "..", is named in a box on entry, a long one by its end, and
// a key takes the box away. One inside it ("tiles", or the start directory itself) shows none.
TEST_F(MapEditorTest, ATileDirectoryOutsideTheStartDirectoryIsNamedOnEntry) {
    TempDir far;
    const std::string deep = (far.path() / "a-rather-long-folder-name" / "of-tiles-for-the-map").string();
    fs::create_directories(deep);
    const struct {
        std::string Stored;
        std::string Shown;  // the box's second line; empty: no box
    } cases[] = {
        {far.path().string(), far.path().string()},
        {deep, "..." + deep.substr(deep.size() - 41)},  // 44 characters fit
        {"../" + far.path().filename().string(), far.path().string()},
        {"tiles", ""},
        {Dir.path().string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        for (const std::string& where : {far.path().string(), deep, Dir.path().string()})
            TempDir::Write(where + "/z.til", KudraText(2, 2, 40));
        Write("terrano.inf", "\"" + c.Stored + "\",16,\"*.til\"\r\n");
        std::string title, shown;
        PlayOk(std::string(AutoLoad) + "wait 0.3\n", {}, {});
        if (!c.Shown.empty()) {
            // The box is still up: the script gave it no key.
            title = testing::ReadLine(67, 24, 24, 296).Text;
            shown = testing::ReadLine(81, 24, 24, 296).Text;
            EXPECT_EQ(title, "Tiles and maps are in:");
            EXPECT_EQ(shown, c.Shown);
            PlayOk(std::string(AutoLoad) + "key x\nwait 0.3\n");
            EXPECT_EQ(Point(20, 60), Point(20, 59)) << "the box is gone";
        } else {
            EXPECT_NE(testing::ReadLine(67, 24, 24, 296).Text, "Tiles and maps are in:");
        }
    }
}

TEST_F(MapEditorTest, AFailedWriteOfTerranoInfShowsTheBoxAndGoesOn) {
    fs::remove(PathOf("terrano.inf"));
    fs::create_directory(PathOf("terrano.inf"));
    PlayOk("wait 0.5\ntype tiles\nkey Enter\ntype 16\nkey Enter\ntype til\nkey Enter\nwait 0.5\nkey Space\nwait 0.5\n");
    EXPECT_EQ(Map.TileCount, 15);
    EXPECT_EQ(Map.MapWidth, 18);
}

TEST_F(MapEditorTest, PLoadsAPaletteAndACancelledBrowseLoadsNothing) {
    fs::copy_file(PathOf("dusk.pal"), PathOf("tiles/dusk.pal"));
    PlayOk(AutoLoad);
    const PaletteCopy plain = Shared.PalArray;
    PlayOk(std::string(AutoLoad) + "key P\nwait 0.5\nkey Esc\nwait 0.5\n");
    EXPECT_EQ(Shared.PalArray, plain) << "Esc in the browser";
    PlayOk(std::string(AutoLoad) + "key P\n" + TypeName("dusk.pal"));
    EXPECT_NE(Shared.PalArray, plain) << "dusk.pal";
}

TEST_F(MapEditorTest, MResetsTheMouseToTheMiddle) {
    PlayOk(std::string(AutoLoad) + "move 300 190\nwait 0.2\nkey M\nwait 0.3\n");
    EXPECT_EQ(Shared.MouseX, 160);
    EXPECT_EQ(Shared.MouseY, 100);
}

TEST_F(MapEditorTest, NoTilesLeavesBeforeTheLoop) {
    Write("terrano.inf", "\"tiles\",16,\"*.xyz\"\r\n");
    bool left = false;
    PlayOk(std::string(AutoLoad) + "key Space\n", {}, [&] { left = true; });
    EXPECT_TRUE(left);
    EXPECT_FALSE(fs::exists(Dir.path() / "tiles" / "temp.tmp"));
}

// The map the editor makes on entry, at every tile size, is one it saves and loads back: within
// 32,768 cells, and as large as the view where the view is no larger than that.
TEST_F(MapEditorTest, TheFirstMapSavesAndLoadsBackAtEveryTileSize) {
    for (int size = 1; size <= MaxMapTileSize; ++size) {
        SCOPED_TRACE(size);
        OneTileAt(size);
        fs::remove(PathOf("one/m.map"));
        PlayOk(std::string(AutoLoad) + "key S\n" + TypeName("m.map") + "key Space\nkey L\n" + TypeName("m.map"),
               [] { Map.CurrentTile = 1; });
        const int width = Map.MapWidth, height = Map.MapHeight;
        const ViewLayout view = LayoutForTileSize(size);
        EXPECT_EQ(width, view.Cols);
        EXPECT_EQ(height, std::min<int>(view.Rows, 32768 / view.Cols));
        MapFile saved;
        ASSERT_EQ(ReadMapFile(PathOf("one/m.map"), saved), ReadStatus::Ok);
        EXPECT_EQ(saved.Width, width);
        EXPECT_EQ(saved.Height, height);
        EXPECT_EQ(MapCell(1, 1), 0) << "the map read back replaced the tile put after the save";
        EXPECT_FALSE(Map.Unsaved);
    }
    // At size 1: 305 columns (the last drawn at x 319) and 107 rows.
    OneTileAt(1);
    PlayOk(AutoLoad);
    EXPECT_EQ(StatusLine(), "MapFile:   Map Size: 305 x  107");
}

// A map beyond what a file holds (as the first map at size 1 once was) is refused by its size
// before a name is asked for, and nothing is written.
TEST_F(MapEditorTest, AMapTooLargeForAFileIsRefusedByItsSize) {
    const auto saveTooLarge = [] {
        RegisterMapFileOps();
        ClearMap(306, 179);
        FileOp("SM|");
    };
    // The script ends while the box waits for its key.
    Headless("wait 0.5\n", saveTooLarge);
    EXPECT_EQ(ReadLine(73, 24, 64, 244).Text, "Map Size out of Range");
    bool returned = false;
    const PlayResult r = Headless("wait 0.5\nkey x\n", [&] {
        saveTooLarge();
        returned = true;
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_TRUE(returned) << "one key closes the box; no browser waits for a name";
    EXPECT_EQ(Map.MapWidth, 306) << "the map stays";
    EXPECT_EQ(ListFiles(".", "*.map"), std::vector<std::string>{"world.map"}) << "the workspace's own map only";
}

// The view's pixels, frame included.
std::vector<int> ViewPixels() {
    std::vector<int> pixels;
    for (int y = 11; y <= 178; ++y)
        for (int x = 11; x <= 306; ++x) pixels.push_back(Point(x, y));
    return pixels;
}

// Preview Map and Save Map from the drop-down put back a screen that shows the cursor; a step
// after them leaves nothing of it behind: the view is the one of a step with nothing before it.
TEST_F(MapEditorTest, AStepAfterPreviewOrSaveLeavesNoBracket) {
    const std::string step = "key Right\nwait 0.3\n";
    PlayOk(std::string(AutoLoad) + step);
    const std::vector<int> plain = ViewPixels();
    struct Case {
        const char* Name;
        std::string Before;
    };
    const Case cases[] = {
        {"Preview Map", "click 10 5\nwait 0.3\nmove 10 48\nwait 0.3\npress\nwait 0.05\nrelease\nwait 0.3\nkey x\nwait 0.3\n"},
        {"Save Map", "click 10 5\nwait 0.3\nmove 10 38\nwait 0.3\npress\nwait 0.05\nrelease\n" + TypeName("m.map")},
    };
    for (const Case& c : cases) {
        PlayOk(std::string(AutoLoad) + c.Before + step);
        EXPECT_TRUE(ViewPixels() == plain) << c.Name;
        EXPECT_EQ(Point(15, 15), 16) << c.Name << ": the bracket of the cell left";
        EXPECT_EQ(Point(31, 15), 15) << c.Name << ": the cursor on the next cell";
    }
    EXPECT_TRUE(fs::exists(PathOf("tiles/m.map")));
}

}  // namespace
}  // namespace moxil::testing
