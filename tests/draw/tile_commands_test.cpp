// Pixova's tile commands: resizing at and inside its limits, the two image pages, the tile style
// view, New Tile, the directory box, and the File and View menus.
#include <gtest/gtest.h>

#include <filesystem>

#include "draw/tile_commands.h"
#include "file_commands_fixture.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::BlockSaveTile;
using testing::DrawPattern;
using testing::EditorDir;
using testing::OnEditor;
using testing::PreviewPixels;
using testing::ReadLine;
using testing::TypeName;

// Read back from the screen, not from Shared, so a test sees what was really drawn. Row 130 holds
// the width, as "x-16", and row 145 the height, as "y-16".
std::string SizeLabel(int y) { return ReadLine(y, 24, 286, 318).Text; }

TEST(TileCommands, ResizeByOneWithinTwoAndSixty) {
    struct Case {
        const char* How;
        int Width, Height;        // before
        int NewWidth, NewHeight;  // after
    };
    // Each limit is met twice: once by the last step that still counts (59 to 60, 3 to 2) and once
    // by a step from the limit itself, which must leave the size alone.
    constexpr Case cases[] = {
        {"X+", 16, 16, 17, 16}, {"X-", 16, 16, 15, 16}, {"Y+", 16, 16, 16, 17}, {"Y-", 16, 16, 16, 15},
        {"X+", 59, 8, 60, 8},   {"X+", 60, 8, 60, 8},   {"X-", 2, 8, 2, 8},     {"Y-", 8, 3, 8, 2},
        {"Y-", 8, 2, 8, 2},     {"Y+", 8, 60, 8, 60},
    };
    EditorDir dir;
    for (const Case& c : cases) {
        std::vector<uint8_t> before, after;
        OnEditor("", [&] {
            // The size goes in before anything is drawn, so that `before` holds rows of c.Width
            // pixels; the comparison below indexes it that way.
            Shared.TileWidth = static_cast<int16_t>(c.Width);
            Shared.TileHeight = static_cast<int16_t>(c.Height);
            DrawGrid();
            DrawPattern();
            DrawSizeLabels();
            before = PreviewPixels();
            ResizeTile(c.How);
            after = PreviewPixels();
        });
        const std::string at = std::string(c.How) + " from " + std::to_string(c.Width) + "x" + std::to_string(c.Height);
        EXPECT_EQ(Shared.TileWidth, c.NewWidth) << at;
        EXPECT_EQ(Shared.TileHeight, c.NewHeight) << at;
        EXPECT_EQ(SizeLabel(130), "x-" + std::to_string(c.NewWidth)) << at;
        EXPECT_EQ(SizeLabel(145), "y-" + std::to_string(c.NewHeight)) << at;
        // The picture keeps its corner; a new column or row is colour 16.
        for (int y = 1; y <= c.NewHeight; ++y)
            for (int x = 1; x <= c.NewWidth; ++x) {
                const size_t k = static_cast<size_t>((y - 1) * c.NewWidth + x - 1);
                // Both pictures run row by row from pixel 1,1, but each with its own row length.
                // After "X+" from 16x16, pixel 1,2 is after[17] and is compared with before[16],
                // while pixel 17,1 lies outside the old width and must be 16.
                const int expected = x <= c.Width && y <= c.Height ? before[static_cast<size_t>((y - 1) * c.Width + x - 1)] : 16;
                ASSERT_EQ(after[k], expected) << at << " pixel " << x << "," << y;
            }
        // The tile's pixels start one column right of PreviewX, so a tile 17 wide has its right
        // frame line at PreviewX + 18. Row 14 is the first pixel row, where a frame left at the
        // old width would show.
        EXPECT_EQ(Point(Tile.PreviewX + c.NewWidth + 1, 14), Tile.GridColour) << at << ": the frame";
    }
}

TEST(TileCommands, TabBeforeAnyOtherImageDoesNothing) {
    EditorDir dir;
    std::vector<uint8_t> before;
    OnEditor("", [&] {
        DrawPattern();
        before = PreviewPixels();
        SwapImage("No");
    });
    // The run is over here, but the screen and the tile state outlast it and can still be read.
    EXPECT_EQ(PreviewPixels(), before);
    EXPECT_EQ(Shared.TileWidth, 16);
    EXPECT_EQ(Tile.ImagePage, 1);
}

TEST(TileCommands, TheOtherImageButtonLoadsAPageAndTabSwapsBackAndForth) {
    EditorDir dir;
    // Twenty pixels of colours 60 to 79, no two alike, in a size other than the editor's 16x16, so
    // that a swap which mixes up the pages or keeps the wrong size shows.
    testing::TempDir::Write("small.til", BlockSaveTile(5, 4, [](int x, int y) { return 60 + x + 5 * y; }));
    std::vector<uint8_t> first, loaded, afterOne, afterTwo;
    std::vector<std::string> pages;
    const PlayResult r = OnEditor(TypeName("small.til"), [&] {
        DrawPattern();
        first = PreviewPixels();
        // "Yes" asks for a file, which the typed name answers; the "No" calls below only exchange
        // the two pages and need no input.
        SwapImage("Yes");
        loaded = PreviewPixels();
        pages.push_back(ReadLine(161, 24, 250, 318).Text);
        SwapImage("No");
        afterOne = PreviewPixels();
        pages.push_back(ReadLine(161, 24, 250, 318).Text);
        // Checked inside the run, because the next swap draws the other page's size over this
        // label.
        EXPECT_EQ(SizeLabel(130), "x-16");
        SwapImage("No");
        afterTwo = PreviewPixels();
        pages.push_back(ReadLine(161, 24, 250, 318).Text);
        EXPECT_EQ(SizeLabel(130), "x-5");
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(loaded.size(), 20u);
    EXPECT_EQ(loaded[0], 60);
    EXPECT_EQ(afterOne, first) << "Tab brings back the first tile with its size";
    EXPECT_EQ(afterTwo, loaded);
    EXPECT_EQ(pages, (std::vector<std::string>{"Image: 2", "Image: 1", "Image: 2"}));
    EXPECT_EQ(Shared.TileWidth, 5);
    EXPECT_EQ(Shared.TileHeight, 4);
}

TEST(TileCommands, TheTileStyleViewShowsSixteenCopiesUntilAKey) {
    EditorDir dir;
    std::vector<uint8_t> tile;
    // A click changes nothing; the script ends while the view waits.
    OnEditor("wait 0.3\nclick 100 100\n", [&] {
        DrawPattern();
        tile = PreviewPixels();
        // The view must not return in this run: the failure after it is reached only if the click
        // ended the wait.
        TileStyleView();
        ADD_FAILURE() << "a click ended the view";
    });
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The copies lie edge to edge, 16 apart. For i = 1 and j = 2 the corners are 16,32 and
            // 31,47, which must show the tile's first and last pixels.
            EXPECT_EQ(Point(16 * i, 16 * j), tile[0]);
            EXPECT_EQ(Point(16 * i + 15, 16 * j + 15), tile[255]);
        }
    // The sixteen copies fill only 0..63 both ways; this point is well outside them and is also
    // where the click landed.
    EXPECT_EQ(Point(100, 100), 0);
    EXPECT_EQ(ReadLine(190, 0, 0, 319).Text, "Press Any Key to Continue");

    std::vector<uint8_t> back;
    OnEditor("wait 0.3\nkey q\n", [&] {
        DrawPattern();
        tile = PreviewPixels();
        TileStyleView();
        back = PreviewPixels();
    });
    EXPECT_EQ(back, tile);
    EXPECT_EQ(Point(Tile.CellWidth * 16 + 4, Tile.CellHeight * 16 + 12), tile[255]) << "the canvas repainted";
    EXPECT_EQ(SizeLabel(130), "x-16");
}

TEST(TileCommands, NewTileAsksFirst) {
    EditorDir dir;
    // Through the menu: "New Tile" clicked, then the answer.
    for (const char* key : {"y", "Enter", "Esc"}) {
        std::vector<uint8_t> drawn;
        const PlayResult r = OnEditor(std::string("wait 0.3\nmove 20 18\nwait 0.3\nclick 20 18\nwait 0.3\nkey ") + key + "\n", [&] {
            // Size, labels and left colour are all set to something other than what New Tile
            // leaves (16x16, colour 0), so both a reset and its absence can be seen.
            Shared.TileWidth = 17;
            Shared.TileHeight = 15;
            DrawGrid();
            DrawSizeLabels();
            DrawPattern();
            drawn = PreviewPixels();
            Tile.LeftColour = 9;
            FileMenu();
        });
        EXPECT_EQ(r.Status, 0) << r.Message;
        // Enter counts as yes, just like "y"; of the three keys only Esc keeps the tile.
        const bool kept = std::string(key) == "Esc";
        EXPECT_EQ(Shared.TileWidth, kept ? 17 : 16) << key;
        EXPECT_EQ(SizeLabel(130), kept ? "x-17" : "x-16") << key;
        EXPECT_EQ(SizeLabel(145), kept ? "y-15" : "y-16") << key;
        EXPECT_EQ(Tile.LeftColour, kept ? 9 : 0) << key;
        if (kept) EXPECT_EQ(PreviewPixels(), drawn) << key;
        else EXPECT_EQ(PreviewPixels(), std::vector<uint8_t>(256, 16)) << key;
    }
}

TEST(TileCommands, TheFileMenuSavesAndExits) {
    EditorDir dir;
    const PlayResult r = OnEditor("wait 0.3\nmove 20 38\nwait 0.3\nclick 20 38\n" + TypeName("menu.til"), [&] {
        DrawPattern();
        // Columns 3..82 and rows 0..59 make 80 x 60 pixels. Both buffers get their size here,
        // before GetBlock fills them.
        BlockImage under(static_cast<size_t>(BlockImageWords(80, 60)), 0), after = under;
        GetBlock(3, 0, 82, 59, under);
        FileMenu();
        GetBlock(3, 0, 82, 59, after);
        EXPECT_EQ(after, under) << "the menu is closed";
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(FileSize("menu.til"), 363);
    // A second run picks the item at row 50, whose only trace checked here is StatusFlag at 2.
    OnEditor("wait 0.3\nmove 20 50\nwait 0.3\nclick 20 50\n", [&] { FileMenu(); });
    EXPECT_EQ(Shared.StatusFlag, 2);
}

TEST(TileCommands, TheViewMenuOpensTheTileStyleView) {
    EditorDir dir;
    OnEditor("wait 0.3\nmove 95 18\nwait 0.3\nclick 95 18\nwait 0.3\n", [&] {
        DrawPattern();
        ViewMenu();
        // Reached only if the view returns by itself; otherwise the script runs out while it
        // waits, and its prompt is still on the screen for the check below.
        ADD_FAILURE() << "the view returned without a key";
    });
    EXPECT_EQ(ReadLine(190, 0, 0, 319).Text, "Press Any Key to Continue");
}

TEST(TileCommands, TheDirectoryBox) {
    struct Case {
        const char* Typed;  // "" for Esc
        bool Moves, Fails;
    };
    constexpr Case cases[] = {{"sub", true, false}, {"missing", false, true}, {"", false, false}};
    for (const Case& c : cases) {
        // A new directory for each case, since a successful move leaves the program inside "sub"
        // and the paths here are relative.
        EditorDir dir;
        fs::create_directory("sub");
        const fs::path top = fs::current_path();
        const std::string answer = *c.Typed ? std::string("type ") + c.Typed + "\nkey Enter\n" : "key Esc\n";
        std::string status;
        // Only the failing case gets a further key, to answer the error it brings up.
        const PlayResult r = OnEditor("wait 0.3\n" + answer + (c.Fails ? "wait 0.3\nkey x\n" : ""), [&] {
            NewDirectory();
            status = ReadLine(161, 24, 4, 244).Text;
        });
        EXPECT_EQ(r.Status, 0) << c.Typed << ": " << r.Message;
        EXPECT_EQ(fs::current_path(), c.Moves ? top / "sub" : top) << c.Typed;
        EXPECT_EQ(Shared.StatusFlag, c.Fails ? 1 : 0) << c.Typed;
        if (*c.Typed) {
            EXPECT_EQ(status, c.Typed) << "the status line shows the text as typed";
            // Expected after "sub" as well as after "missing", so ErrorCode alone does not tell a
            // failure; StatusFlag does.
            EXPECT_EQ(Shared.ErrorCode, "NoDir");
        } else {
            EXPECT_EQ(Tile.StatusText, Shared.StartDir);
        }
    }
}

TEST(TileCommands, TheDirectoryBoxShortensALongStatusAndLeavesNothingBehind) {
    EditorDir dir;
    std::vector<uint8_t> before, after;
    std::string field;
    const PlayResult r = OnEditor("wait 0.3\nkey Esc\n", [&] {
        Tile.StatusText = "/home/someone/games/quest/art/tiles/abcdefgh.til";
        before.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
        NewDirectory();
        after.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_TRUE(after == before) << "the box and its text are gone without a trace";
    // The shortening is for the field alone; the stored text stays whole.
    EXPECT_EQ(Tile.StatusText, "/home/someone/games/quest/art/tiles/abcdefgh.til");
    // The field's text while the box is up, from a run that stops inside it.
    OnEditor("wait 0.3\n", [&] {
        Tile.StatusText = "/home/someone/games/quest/art/tiles/abcdefgh.til";
        NewDirectory();
    });
    // The path has 48 characters; the field shows three dots and the last 28 of them, 31 in all.
    EXPECT_EQ(ReadLine(99, 24, 61, 249).Text, "...quest/art/tiles/abcdefgh.til");
}

}  // namespace
}  // namespace moxil
