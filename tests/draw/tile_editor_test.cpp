// The main loop around the tools: the menu-bar titles and a release off every title, the Pen
// again after a menu, the Help menu's Restore, Read Help and About, and leaving with Esc.
#include "editor_fixture.h"
#include "platform/dac.h"
#include "shell/widgets.h"

namespace moxil::testing {
namespace {

class EditorLoop : public EditorTest {};

TEST_F(EditorLoop, AReleaseOnTheMenuBarOpensOnlyTheTitleUnderIt) {
    struct TitleCase {
        int X;
        int MenuX;  // -1: no menu opens
    };
    // Edit and Help open their menus; File, View and Image are titles whose menus come with the
    // tile commands and the image operations; everything between the titles opens nothing.
    constexpr TitleCase titles[] = {{50, 44}, {290, 234}, {29, -1}, {43, -1},  {71, -1},
                                    {86, -1}, {113, -1},  {129, -1}, {161, -1}, {284, -1}, {313, -1}};
    for (auto [x, menuX] : titles) {
        SCOPED_TRACE("released at x " + std::to_string(x));
        PlayOk("wait 0.5\nclick " + std::to_string(x) + " 5\nwait 0.4\n", [] { Shared.MenuX = -1; });
        EXPECT_EQ(Shared.MenuX, menuX);
        if (menuX >= 0) EXPECT_EQ(Point(menuX + 70, 12), 24) << "the drop-down is open";
        else EXPECT_EQ(Point(60, 20), 16) << "nothing covers the canvas";
    }
}

TEST_F(EditorLoop, AfterAMenuTheToolIsThePenAgain) {
    PlayOk("wait 0.5\nkey E\nwait 0.2\nclick 50 5\nwait 0.4\nmove 200 100\nwait 0.5\n");
    EXPECT_EQ(Tile.CurrentTool, PixovaTool::Pen);
    EXPECT_EQ(Point(310, 40), 21) << "the Erase button is still drawn pressed";
    EXPECT_EQ(Point(60, 20), 16) << "the menu is closed";
}

TEST_F(EditorLoop, RestoreRedrawsTheScreenAroundTheTileAsDrawn) {
    // The stroke never reaches TileBuffer; Restore keeps the tile on screen all the same.
    PlayOk("wait 0.5\nclick " + At16(4, 4) + "\nwait 0.4\nclick 10 10\nwait 0.4\n" + MenuItem(290, 260, 18),
           [] { Tile.LeftColour = 100; });
    std::vector<int> drawn(256, 16);
    drawn[3 * 16 + 3] = 100;
    EXPECT_EQ(TilePixels(), drawn);
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Point(285, 40), 21) << "the tool panel is redrawn";
    EXPECT_EQ(Point(260, 20), 24) << "the menu is closed";
}

TEST_F(EditorLoop, ReadHelpAndAboutCloseOnAKeyAndLeaveTheScreenAsItWas) {
    struct BoxCase {
        int ItemY, X, Y;  // the item, and a corner of the box it opens
    };
    constexpr BoxCase boxes[] = {{28, 50, 35}, {40, 80, 65}};
    for (auto [itemY, x, y] : boxes) {
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        // The box reads no mouse while it waits for its key: the press is let go after the key.
        PlayOk("wait 0.5\nclick 290 5\nwait 0.3\nmove 260 " + std::to_string(itemY) + "\nwait 0.3\npress\nwait 0.3\n" +
               "expect " + at + " 27\nkey x\nwait 0.3\nrelease\nwait 0.3\nexpect " + at + " 16\n");
        ExpectCanvasMatchesPreview();
    }
}

TEST_F(EditorLoop, EscLeavesAtOnceWithTheInterfacePaletteBack) {
    bool returned = false;
    const PlayResult r = Play("wait 0.5\nclick " + At16(2, 2) + "\nwait 0.3\nkey Esc\nwait 0.5\n",
                              [] { Shared.PalArray[100] = {1, 2, 3}; },
                              [&] {
                                  returned = true;
                                  for (;;) MouseDriver(3);
                              });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_TRUE(returned);
    EXPECT_NE(Shared.PalArray[100], (std::array<int16_t, 3>{1, 2, 3})) << "moxil.pal is loaded again";
    EXPECT_EQ(GetDac(100), (Rgb6{0, 0, 0})) << "and the screen faded out";
    EXPECT_EQ(Shared.StatusFlag, 0);
}

}  // namespace
}  // namespace moxil::testing
