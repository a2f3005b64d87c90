// Palette editing: picks from both pages of the bar, the gap between cells, the grid colour
// taken as 180, the page buttons, the value buttons wrapping at 63 and 0 with entry 0 locked,
// and the reset box.
#include "editor_fixture.h"
#include "platform/dac.h"

namespace moxil::testing {
namespace {

class PaletteEditing : public EditorTest {};

struct PickCase {
    const char* Script;
    int Left, Right, Swatch;  // the colours afterwards, and what the left or right swatch shows
    int SwatchX;
};
constexpr PickCase Picks[] = {
    {"click 42 177", 254, 15, 254, 10},                        // Page1, first cell
    {"click 47 187", 248, 15, 248, 10},                        // Page1, column 1, row 2
    {"click 42 182 right", 7, 253, 253, 24},                   // the right button
    {"click 310 180\nwait 0.3\nclick 47 177", 4, 15, 4, 10},   // Page2
    {"click 310 180\nwait 0.3\nclick 67 177", 180, 15, 20, 10},  // Page2 entry 20, the grid colour
    {"click 45 177", 7, 15, 7, 10},                            // the gap column between two cells
};

TEST_F(PaletteEditing, PicksFromTheBar) {
    for (const PickCase& c : Picks) {
        SCOPED_TRACE(c.Script);
        PlayOk(std::string("wait 0.5\n") + c.Script + "\nwait 0.6\n", [] { Tile.LeftColour = 7; });
        EXPECT_EQ(Tile.LeftColour, c.Left);
        EXPECT_EQ(Tile.RightColour, c.Right);
        EXPECT_EQ(Point(c.SwatchX, 178), c.Swatch);
    }
}

TEST_F(PaletteEditing, MarkerMovesAndTheMenuBarCornerIsMended) {
    PlayOk("wait 0.5\nclick 47 182\nwait 0.6\n");
    EXPECT_EQ(Tile.PaletteMarkX, 46);
    EXPECT_EQ(Tile.PaletteMarkY, 181);
    EXPECT_EQ(Point(45, 180), 243);
    EXPECT_EQ(Point(0, 0), 27) << "the first marker sat on the menu bar's corner";
    EXPECT_EQ(Point(3, 3), 24);

    PlayOk("wait 0.5\nclick 47 182\nwait 0.6\nclick 52 182\nwait 0.6\n");
    EXPECT_EQ(Point(45, 180), 255) << "the old marker is taken off";
    EXPECT_EQ(Point(50, 180), 243);
}

TEST_F(PaletteEditing, PageButtonsAndTheCellThatStaysBlack) {
    PlayOk("wait 0.5\nclick 310 180\nwait 0.3\nexpect 42 177 0\nexpect 297 192 207\n"
           "click 310 190\nwait 0.3\nexpect 297 192 47\nclick 42 177\nwait 0.6\n");
    EXPECT_EQ(Tile.PalettePage, "Page1");
    EXPECT_EQ(Point(42, 177), 0) << "entry 254's cell keeps the black of entry 0";
    EXPECT_EQ(Tile.LeftColour, 254) << "a pick there still gives 254";

    PlayOk("wait 0.5\nclick 310 185\nwait 0.3\n");
    EXPECT_EQ(Tile.PalettePage, "Page1") << "y 185 is neither button";
}

TEST_F(PaletteEditing, ValueButtonsWrapAndLeaveEntryZeroAlone) {
    constexpr int colour = 100;
    const auto setUp = [] {
        Tile.LeftColour = colour;
        Shared.PalArray[colour] = {63, 0, 10};
    };
    // Red up from 63, green down from 0, blue up and then down again.
    PlayOk("wait 0.5\nclick 302 16\nwait 0.3\nclick 307 25\nwait 0.3\nclick 302 34\nwait 0.3\n"
           "click 307 34\nwait 0.3\nclick 307 34\nwait 0.3\n",
           setUp);
    EXPECT_EQ(GetDac(colour), (Rgb6{0, 63, 9}));
    EXPECT_EQ(Shared.PalArray[colour][0], 63) << "PalArray keeps the colour as loaded";

    PlayOk("wait 0.5\nclick 302 16\nwait 0.3\n", [] { Shared.PalArray[0] = {5, 5, 5}; });
    EXPECT_EQ(GetDac(0), (Rgb6{5, 5, 5}));
}

TEST_F(PaletteEditing, ResetBoxYesReloadsTheInterfacePaletteAndNoKeepsTheEdit) {
    constexpr int colour = 100;
    const auto setUp = [] { Tile.LeftColour = colour; };
    const std::string edit = "wait 0.5\nclick 302 16\nwait 0.3\nclick 315 16\nwait 0.3\nexpect 100 50 27\n";

    PlayOk(edit + "click 135 88\nwait 0.5\n", setUp);
    const Rgb6 loaded{static_cast<uint8_t>(Shared.PalArray[colour][0]), static_cast<uint8_t>(Shared.PalArray[colour][1]),
                      static_cast<uint8_t>(Shared.PalArray[colour][2])};
    EXPECT_EQ(GetDac(colour), loaded);
    EXPECT_EQ(CurrentDirectory(), Shared.StartDir);
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Tile.PalettePage, "Page1") << "the bar still numbers its cells as it shows them";

    PlayOk(edit + "click 160 88\nwait 0.5\n", setUp);
    EXPECT_NE(GetDac(colour), loaded) << "the gap between the buttons is No";
    ExpectCanvasMatchesPreview();
}

}  // namespace
}  // namespace moxil::testing
