// Pixova's history driven through the real program by tests/scripts/pixova_history.play: each
// state's shot equals the shots taken when Ctrl+Z comes back to it and when Ctrl+Y or
// Ctrl+Shift+Z goes forward to it again; a change after two steps back leaves nothing ahead;
// Edit > Undo gives the picture before the latest change twice over. And in-process: a step
// brings back the size and the image page with the other page, and nothing a step leaves is left
// unpainted on the canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "draw/editor_fixture.h"
#include "draw/tile_history.h"
#include "platform/keyboard.h"
#include "app/program.h"
#include "support/play_file.h"

namespace moxil::testing {
namespace {

TEST_F(EditorTest, HistoryScriptComesBackToEveryStateItPassed) {
    const PlayResult r = PlayScriptFile("pixova_history");
    ASSERT_EQ(r.Status, 0) << r.Message;

    struct Same {
        const char *A, *B;
    };
    constexpr Same Pairs[] = {
        {"step4.png", "back4.png"}, {"step3.png", "back3.png"}, {"step2.png", "back2.png"},
        {"step1.png", "back1.png"}, {"step0.png", "back0.png"}, {"back0.png", "back0again.png"},
        {"step1.png", "fwd1.png"},  {"step2.png", "fwd2.png"},  {"step3.png", "fwd3.png"},
        {"step4.png", "fwd4.png"},  {"step5.png", "fwd5.png"},  {"fwd5.png", "fwd5again.png"},
        {"dropped.png", "droppedagain.png"}, {"step3.png", "droppedback.png"}, {"step3.png", "undone.png"},
    };
    for (auto [a, b] : Pairs) {
        const std::string first = TempDir::Read(a), second = TempDir::Read(b);
        ASSERT_FALSE(first.empty()) << a;
        EXPECT_TRUE(first == second) << a << " and " << b << " differ";
    }
    // The states themselves differ, so the pairs above say something.
    for (int k = 0; k < 5; ++k) {
        const std::string a = "step" + std::to_string(k) + ".png", b = "step" + std::to_string(k + 1) + ".png";
        EXPECT_FALSE(TempDir::Read(a) == TempDir::Read(b)) << a << " and " << b;
    }
}

// An 8 x 8 other page of colour 50, as a Tab to it shows it.
BlockImage OtherPage() {
    BlockImage image(static_cast<size_t>(BlockImageWords(8, 8)), 0);
    image[0] = 64;
    image[1] = 8;
    for (size_t k = 0; k < 64; ++k) SetBlockByte(image, 4 + k, 50);
    return image;
}

TEST_F(EditorTest, AStepBringsBackTheSizeAndBothImagePages) {
    // A dot on page 1; Tab to the 8 x 8 page 2; a row more; a dot on it (cells of 16 x 15 now).
    const std::string changes = "wait 0.5\nclick 17 25\nwait 0.4\nkey Tab\nwait 0.4\nkey =\nwait 0.4\nclick 29 35\nwait 0.4\n";
    const std::string back = "key Ctrl+Z\nwait 0.3\nkey Ctrl+Z\nwait 0.3\nkey Ctrl+Z\nwait 0.3\n";
    const std::string forward = "key Ctrl+Y\nwait 0.3\nkey Ctrl+Shift+Z\nwait 0.3\nkey Ctrl+Y\nwait 0.3\n";
    const auto before = [] {
        Tile.OtherImage = OtherPage();
        Tile.OtherWidth = Tile.OtherHeight = 8;
    };

    ASSERT_EQ(Play(changes + back, before).Status, 0);
    EXPECT_EQ(Tile.ImagePage, 1) << "back on page 1, before the Tab";
    EXPECT_EQ(Shared.TileWidth, 16);
    EXPECT_EQ(Shared.TileHeight, 16);
    EXPECT_EQ(Pixel(2, 2), 0);
    EXPECT_EQ(Pixel(3, 3), 16);
    EXPECT_EQ(Tile.OtherWidth, 8);
    EXPECT_EQ(Tile.OtherImage, OtherPage()) << "the other page as it was";
    EXPECT_EQ(Point(308, 148), 4) << "the size label reads y-16";
    ExpectCanvasMatchesPreview();

    ASSERT_EQ(Play(changes + back + forward, before).Status, 0);
    EXPECT_EQ(Tile.ImagePage, 2);
    EXPECT_EQ(Shared.TileWidth, 8);
    EXPECT_EQ(Shared.TileHeight, 9);
    EXPECT_EQ(Pixel(1, 1), 50);
    EXPECT_EQ(Pixel(2, 2), 0) << "the dot on page 2";
    EXPECT_EQ(Pixel(1, 9), 16) << "the row added";
    EXPECT_EQ(Tile.OtherWidth, 16) << "page 1 is the other page";
    EXPECT_EQ(Point(Tile.PreviewX + 9, 14), Tile.GridColour) << "the preview frame at the new width";
    ExpectCanvasMatchesPreview();
}


TEST_F(EditorTest, EachCommandThatChangesTheTileIsOneStepAndOneThatChangesNothingIsNone) {
    // Cell (5, 5) in colour 200 (the middle of a ramp), cell (6, 5) in 15: two steps.
    const std::string painted = "wait 0.5\nclick 107 187\nwait 0.6\nclick 41 49\nwait 0.4\nclick 49 49 right\nwait 0.4\n";
    const std::string load = "click 10 5\nwait 0.3\nmove 20 28\nwait 0.3\nclick 20 28\nwait 0.5\nclick 100 55\n"
                             "type bgtile.til\nkey Enter\nwait 2\n";
    struct Command {
        const char* What;
        std::string Script;
        size_t Steps;
    };
    const Command commands[] = {
        {"Lighten from its button", "click 258 48\nwait 0.6\n", 1},
        {"Darken by its key", "key 2\nwait 0.6\n", 1},
        {"Replace with a colour of the bar", "key R\nwait 0.5\nclick 41 49\nwait 0.4\nclick 42 177\nwait 0.6\n", 1},
        {"Replace with the same colour", "key R\nwait 0.5\nclick 41 49\nwait 0.4\nclick 41 49\nwait 0.6\n", 0},
        {"Smooth", "click 276 150\nwait 0.8\n", 1},
        {"Flip H from the Image menu", "click 140 5\nwait 0.3\nmove 150 18\nwait 0.3\npress\nwait 0.05\nrelease\nwait 0.6\n", 1},
        {"New Tile", "click 10 5\nwait 0.3\nmove 20 18\nwait 0.3\nclick 20 18\nwait 0.5\nkey y\nwait 0.5\n", 1},
        {"a load", load, 1},
        {"Copy", "click 50 5\nwait 0.3\nmove 60 41\nwait 0.3\npress\nwait 0.05\nrelease\nwait 0.3\n"
                 "click 9 17\nwait 0.4\nclick 25 33\nwait 0.6\n", 0},
        {"the tile style view", "key V\nwait 0.3\nkey Space\nwait 0.5\n", 0},
        {"a colour chosen from the bar", "click 150 187\nwait 0.6\n", 0},
        {"the palette's red value raised", "click 304 18\nwait 0.6\n", 0},
        {"Tab with no other page", "key Tab\nwait 0.4\n", 0},
    };
    ASSERT_EQ(Play(painted).Status, 0);
    ASSERT_EQ(Tile.History.StepCount(), 2u);
    const std::vector<int> before = TilePixels();
    for (const Command& c : commands) {
        ASSERT_EQ(Play(painted + c.Script).Status, 0) << c.What;
        EXPECT_EQ(Tile.History.StepCount(), 2 + c.Steps) << c.What;
        if (c.Steps == 0) continue;
        EXPECT_NE(TilePixels(), before) << c.What << " changed the tile";
        ASSERT_EQ(Play(painted + c.Script + "key Ctrl+Z\nwait 0.5\n").Status, 0) << c.What;
        EXPECT_EQ(Shared.TileWidth * 100 + Shared.TileHeight, 1616) << c.What;
        EXPECT_EQ(TilePixels(), before) << c.What << ", then Ctrl+Z";
        ExpectCanvasMatchesPreview();
    }
}

}  // namespace
}  // namespace moxil::testing
