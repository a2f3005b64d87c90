// Drop-down menus: the strings, the heights and positions of every menu, and the highlighted row.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/script_backend.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"
#include "shell_fixture.h"

namespace moxil {
namespace {

using testing::Headless;
using testing::ReadLine;

// Follows a menu from its string to a choice: SetMenuStrings fills Shared, OpenMenu draws a
// drop-down from one of those strings, and HoverItem highlights a row until the pointer leaves it
// or the left button goes down. Headless resets Shared on each run, so the strings are set again
// before a menu is opened. The OpenMenu checks sit inside the program, while its screen and saved
// rectangle are current; the HoverItem runs copy their results out to be compared afterwards.
TEST(MenuStrings, FieldsAndTitleRows) {
    ResetShared();
    SetMenuStrings();
    // Menus count from 1, so entry 0 is a filler. An item takes 12 characters, with a leading "|"
    // counted among them where a separator goes above it. Menu 8 has 85, seven items and one
    // character over.
    constexpr size_t lengths[] = {0, 48, 72, 60, 60, 48, 60, 12, 85, 36, 36};
    for (size_t i = 1; i <= 10; ++i) EXPECT_EQ(Shared.MenuItems[i].size(), lengths[i]) << "menu " << i;
    EXPECT_EQ(Shared.MenuItems[1].substr(12, 12), "Glyvane     ");
    EXPECT_EQ(Shared.MenuItems[8].substr(72), "|Pixelate    ");
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(Shared.MenuTitles[i].size(), 51u) << "title row " << i;
        EXPECT_EQ(Shared.MenuTitles[i].substr(47), "Help") << "title row " << i;
    }
    EXPECT_EQ(Shared.MenuTitles[1].substr(0, 16), "Window   Utility");
    EXPECT_EQ(Shared.MenuTitles[4].substr(0, 26), "File   Edit   View   Image");
    // Row 2 is blank from column 4 up to "Help", and row 3 from column 3, so a stray title between
    // them would be caught.
    EXPECT_EQ(Shared.MenuTitles[2].find_first_not_of(' ', 4), 47u);
    EXPECT_EQ(Shared.MenuTitles[3].find_first_not_of(' ', 3), 47u);
}

struct MenuCase {
    // Item picks the string; X and TitleLength are what OpenMenu is given. X follows the title's
    // column at 6 pixels a character: "Edit" at column 7 gives 3 + 42 = 45, and "Help" at column
    // 47 gives 3 + 282 = 285.
    int Item, X, TitleLength;
    // What OpenMenu should leave in Shared. One item ends at 25 and three at 45; four would end at
    // 55, but the separator in menu 1 makes it 57. The Help menus move from 285 to 234, so that
    // their 79 columns end at 312.
    int MenuX, Bottom;
};
constexpr MenuCase Menus[] = {
    {1, 3, 6, 3, 57},   {2, 56, 7, 56, 77},  {3, 3, 4, 3, 67},    {4, 3, 3, 3, 67},
    {5, 3, 4, 3, 57},   {6, 45, 4, 45, 67},  {7, 87, 4, 87, 25},  {8, 129, 5, 129, 92},
    {9, 285, 4, 234, 47}, {10, 285, 4, 234, 45},
};

TEST(OpenMenu, HeightsPositionsAndTheSavedScreen) {
    for (const MenuCase& m : Menus) {
        Headless("wait 5\n", [&] {
            SetMenuStrings();
            MouseDriver(0);
            MouseDriver(1);
            // The driver counts x in half pixels, hence the doubling. Menus 9 and 10 need the
            // pointer here to be shifted left.
            MouseMoveTo(2 * 295, 5);  // the pointer on the Help title
            ClearScreen(0);
            std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenBytes);
            // OpenMenu takes x by reference and writes the shifted position back, so it needs a
            // variable of its own.
            int16_t x = static_cast<int16_t>(m.X);
            OpenMenu(Shared.MenuItems[static_cast<size_t>(m.Item)], x, m.TitleLength);
            EXPECT_EQ(Shared.MenuBottom, m.Bottom) << "menu " << m.Item;
            EXPECT_EQ(Shared.MenuX, m.MenuX) << "menu " << m.Item;
            EXPECT_EQ(x, m.MenuX) << "menu " << m.Item;
            // Worked from the title's x and not the shifted one: menu 9 gives 2 * 285 + 10 = 580,
            // which is screen x 290.
            EXPECT_EQ(MousePeek().X, 2 * m.X + 10) << "the pointer goes under the title it came from";
            EXPECT_EQ(MousePeek().Y, 15);
            EXPECT_TRUE(MousePointerVisible());
            // The drop-down spans MenuX..MenuX + 78 and 10..MenuBottom.
            EXPECT_EQ(Point(m.MenuX, 10), 27) << "menu " << m.Item;
            EXPECT_EQ(Point(m.MenuX + 78, m.Bottom), 21) << "menu " << m.Item;
            EXPECT_EQ(Point(m.MenuX + 79, 30), 0) << "menu " << m.Item;
            EXPECT_EQ(Point(m.MenuX + 40, m.Bottom + 1), 0) << "menu " << m.Item;
            // The title is pressed in.
            const int titleX = m.Item >= 9 ? 285 : m.X;
            // Dark at the top left and light at the right is the pressed look, the reverse of the
            // drop-down's own frame. The right edge lies 6 pixels a character plus 3 along, which
            // for "Help" is 27.
            EXPECT_EQ(Point(titleX, 0), 21) << "menu " << m.Item;
            EXPECT_EQ(Point(titleX + (m.Item >= 9 ? 27 : 6 * m.TitleLength + 3), 5), 27) << "menu " << m.Item;
            // Putting the saved rectangle back at y 0 must undo the title as well as the
            // drop-down, so OpenMenu has to save both before it draws either.
            Backdrop(Shared.MenuX, 0, 0, 0, BackdropOp::Put);
            EXPECT_TRUE(std::equal(before.begin(), before.end(), ScreenPixels())) << "menu " << m.Item;
        });
    }
}

TEST(OpenMenu, ItemsAndSeparators) {
    Headless("wait 5\n", [] {
        SetMenuStrings();
        ClearScreen(0);
        int16_t x = 3;
        OpenMenu(Shared.MenuItems[1], x, 6);
        struct Row {
            int Y;
            const char* Text;
        };
        // Each item 10 pixels below the last, 3 more below a separator.
        constexpr Row rows[] = {{15, "Tile Editor "}, {25, "Glyvane     "}, {35, "Terrano     "}, {48, "Exit       "}};
        for (const Row& r : rows) {
            // The search starts at x 4 because the box's left edge at x 3 also differs from the
            // background 24 and would be taken for a marker.
            const auto read = ReadLine(r.Y, 24, 4, 80);
            EXPECT_EQ(read.Text, r.Text);
            EXPECT_EQ(read.X, 6) << r.Text;
            EXPECT_EQ(read.Colours[2], 227) << r.Text;
        }
        // The separator above "Exit": a dark line and a light one under it.
        EXPECT_EQ(Point(3, 44), 27) << "the box's left edge";
        EXPECT_EQ(Point(4, 44), 21);
        EXPECT_EQ(Point(81, 44), 21);
        EXPECT_EQ(Point(3, 45), 27);
        EXPECT_EQ(Point(80, 45), 27);
        EXPECT_EQ(Point(81, 45), 21) << "the light line stops short of the right edge";
    });
    // Help items land at MenuX + 3 after the shift; the menu with two separators in a row.
    Headless("wait 5\n", [] {
        SetMenuStrings();
        MouseMoveTo(2 * 300, 5);
        ClearScreen(0);
        int16_t x = 285;
        OpenMenu(Shared.MenuItems[9], x, 4);
        EXPECT_EQ(ReadLine(15, 24, 235, 312).Text, "Restore     ");
        EXPECT_EQ(ReadLine(15, 24, 235, 312).X, 237);
        EXPECT_EQ(ReadLine(38, 24, 235, 312).Text, "About      ");
    });
    Headless("wait 5\n", [] {
        SetMenuStrings();
        ClearScreen(0);
        int16_t x = 129;
        OpenMenu(Shared.MenuItems[8], x, 5);
        // The third item would be at 35 with or without this menu's later separators; then 45 + 3
        // = 48, 55 + 6 = 61, 65 + 6 = 71 and 75 + 9 = 84. Items under a separator read as 11
        // characters, as their "|" is not drawn.
        constexpr struct {
            int Y;
            const char* Text;
        } rows[] = {{35, "Rotate      "}, {48, "Create Mask"}, {61, "Invert Colr"}, {71, "Melt Level  "}, {84, "Pixelate   "}};
        for (const auto& r : rows) EXPECT_EQ(ReadLine(r.Y, 24, 130, 207).Text, r.Text) << r.Y;
    });
}

TEST(OpenMenu, HelpMenuStaysWhenThePointerIsLeftOfTheTitle) {
    Headless("wait 5\n", [] {
        SetMenuStrings();
        // Driver x 570 is screen x 285, the title's own left edge. From 295 or 300 the same call
        // moves the menu to 234.
        MouseMoveTo(2 * 285, 5);
        int16_t x = 285;
        OpenMenu(Shared.MenuItems[10], x, 4);
        EXPECT_EQ(x, 285);
        EXPECT_EQ(Shared.MenuX, 285);
    });
}

struct HoverRun {
    // Seconds from the script's start to HoverItem's return; the other fields are taken at that
    // same moment, and -1 means never filled in.
    double ReturnedAt = 0;
    int Bar = -1, Text = -1;
    int Buttons = -1;
};

HoverRun Hover(const std::string& script) {
    HoverRun run;
    Headless(script, [&] {
        ClearScreen(24);
        MouseDriver(0);
        MouseDriver(1);
        HoverItem("Tile Editor", 4, 14);
        run.ReturnedAt = CurrentBackend().Now() - ScriptStartTime;
        run.Bar = Point(4, 14);
        // The bar's colour just read serves as the background, because a highlight that is still
        // on has replaced 24.
        run.Text = ReadLine(15, run.Bar, 5, 80).Colours[2];
        run.Buttons = Shared.MouseButtons;
        // Keeps polling so that the rest of the script can play out; the run ends when the script
        // does.
        for (;;) MouseDriver(3);
    });
    return run;
}

TEST(HoverItem, LeavingTheRowOrPressingTheButton) {
    // The pointer is first read after the highlight's eighth of a second, and each move holds
    // for a few polls. y 13..23 and x 3..80 keep it: at y 23 it stays, at y 24 it has left.
    const HoverRun left = Hover("move 20 18\nwait 0.3\nmove 80 23\nwait 0.3\nmove 20 24\nwait 0.5\n");
    EXPECT_GT(left.ReturnedAt, 0.75);
    EXPECT_LT(left.ReturnedAt, 0.85);
    EXPECT_EQ(left.Bar, 24) << "the highlight is taken off";
    EXPECT_EQ(left.Text, 227);

    const HoverRun sideways = Hover("move 20 18\nwait 0.3\nmove 81 18\nwait 0.5\n");
    // The eighth of a second plus the 0.3 wait is 0.425, so the return comes at the first look
    // after the move.
    EXPECT_GT(sideways.ReturnedAt, 0.42);
    EXPECT_LT(sideways.ReturnedAt, 0.5);

    const HoverRun clicked = Hover("move 20 18\nwait 0.3\npress\nwait 0.5\n");
    EXPECT_GT(clicked.ReturnedAt, 0.42);
    EXPECT_LT(clicked.ReturnedAt, 0.5);
    EXPECT_EQ(clicked.Bar, 227) << "the highlight stays for the caller";
    EXPECT_EQ(clicked.Text, 7);
    // HoverItem leaves the button state in Shared, where its caller can tell a choice from a
    // pointer that left.
    EXPECT_EQ(clicked.Buttons, 1);

    // The press comes at about the time the left button returned above, so a return after 0.75
    // must come from the later move to y 40.
    const HoverRun right = Hover("move 20 18\nwait 0.3\npress right\nwait 0.3\nmove 20 40\nwait 0.5\n");
    EXPECT_GT(right.ReturnedAt, 0.75) << "the right button does not choose";
    EXPECT_EQ(right.Bar, 24);
}

}  // namespace
}  // namespace moxil
