// Menu strings, drop-down menus and the highlighted menu row.
#include "shell/widgets_menus.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// Draws the drop-down menus and follows the mouse over them, with the state kept in Shared.
// SetMenuStrings has to run first, because OpenMenu knows a Help menu only by comparing its string
// with the stored ones. OpenMenu saves the background, draws the box and stores MenuX and
// MenuBottom; TrackMenu then polls the driver, takes its bounds from those two and lends control
// to HoverItem while the pointer is on a row. None of them puts the background back, so that is
// left to the caller.
constexpr int MenuTextColour = 227, HighlightTextColour = 7;
constexpr size_t FieldWidth = 12;

// Menus 9 and 10 hang from the Help title at the right end of the bar.
bool IsHelpMenu(const std::string& items) {
    return items == Shared.MenuItems[9] || items == Shared.MenuItems[10];
}

}  // namespace

void SetMenuStrings() {
    auto& items = Shared.MenuItems;
    items[1] = "Tile Editor Glyvane     Terrano     |Exit       ";
    items[2] = "Tile Code   Font Code   Map Code    Palette CodeFade Code   |Wallpaper  ";
    items[3] = "New Font    Load Font   Save Font   Preview Font|Exit Font  ";
    items[4] = "New Map     Load Map    Save Map    Preview Map |Exit Map   ";
    items[5] = "New Tile    Load Tile   Save Tile   |Exit Draw  ";
    items[6] = "Undo        |Cut        Copy        Paste       Paste Trans ";
    items[7] = "Tile Style  ";
    items[8] = "Flip H.     Flip V.     Rotate      |Create Mask|Invert ColrMelt Level  |Pixelate    ";
    items[9] = "Restore     Read Help   |About      ";
    items[10] = "Tile Help   Font Help   Map Help    ";

    auto& titles = Shared.MenuTitles;
    titles[1] = "Window   Utility" + std::string(31, ' ') + "Help";
    titles[2] = "Font" + std::string(43, ' ') + "Help";
    titles[3] = "Map" + std::string(44, ' ') + "Help";
    titles[4] = "File   Edit   View   Image" + std::string(21, ' ') + "Help";
}

void OpenMenu(const std::string& items, int16_t& x, int titleLength) {
    // The position is read before the pointer is moved, since the Help test below needs to know
    // where it stood when the menu was asked for.
    MouseDriver(3);
    MouseDriver(2);
    MouseDriver(4, 2 * x + 10, 15);

    const int seps = 2 * static_cast<int>(std::count(items.begin(), items.end(), '|'));
    const bool help = IsHelpMenu(items);
    // For "Help" at x = 285 the shift is 6 * 4 + 3 - 78 = -51, so the box runs from 234 to 312 and
    // ends level with its title. x is a reference, so the caller sees the move.
    if (help && Shared.MouseX > 285) x = static_cast<int16_t>(x + 6 * titleLength + 3 - 78);

    // A trailing partial field of one character does not make an item.
    const double fields = static_cast<float>(items.size()) / 12.0f - 1.0f;
    const int right = x + 78;
    // fields is the index of the last item, not the count. Menu 1 has 48 characters and one
    // separator: fields is 3, seps 2 and bottom 3 * 10 + 25 + 2 = 57.
    const int bottom = CInt(fields * 10 + 25 + seps);
    Shared.MenuX = x;
    Shared.MenuBottom = static_cast<int16_t>(bottom);
    Backdrop(x, 0, right, bottom, BackdropOp::Get);

    // The menu unfolds in three steps.
    DrawBox(x, 11, CInt(x + 25.333), CInt(bottom / 3.0 + 11), 0);
    Delay(0.005f);
    DrawBox(x, 11, CInt(x + 42.222), CInt(bottom / 1.8 + 11), 0);
    Delay(0.005f);
    DrawBox(x, 11, x + 76, bottom, 0);
    Delay(0.005f);

    // The title looks pressed while its menu is open.
    if (help) DrawBox(285, 0, 312, 10, 1);
    else DrawBox(x, 0, x + 6 * titleLength + 3, 10, 1);

    DrawBox(x, 10, right, bottom, 0);

    int lineY = 14, textY = 15;
    const int last = CInt(fields);
    for (int i = 0; i <= last; ++i) {
        const size_t start = FieldWidth * static_cast<size_t>(i);
        std::string field = start < items.size() ? items.substr(start, FieldWidth) : "";
        if (!field.empty() && field[0] == '|') {
            Line(x + 1, 10 * i + lineY, right, 10 * i + lineY, DarkEdge);
            Line(x, 10 * i + lineY + 1, right - 1, 10 * i + lineY + 1, LightEdge);
            lineY += 3;
            textY += 3;
            // Drops the bar by keeping the last 11 characters, which works only if the field is
            // padded to its full 12.
            field = field.substr(field.size() > 11 ? field.size() - 11 : 0);
        }
        Font(field, x + 3, 10 * i + textY, MenuTextColour);
    }

    MouseDriver(1);
    Delay(0.125f);
}

void HoverItem(const std::string& text, int x, int y) {
    MouseDriver(2);
    BoxFill(x, y, x + 76, y + 8, MenuTextColour);
    Font(text, x + 2, y + 1, HighlightTextColour);
    MouseDriver(1);
    Delay(0.125f);

    // Reaches a little beyond the bar: at y = 15 the bar fills rows 15 to 23, but rows 14 to 24
    // hold the pointer.
    auto onRow = [&] {
        return Shared.MouseY >= y - 1 && Shared.MouseY <= y + 9 && Shared.MouseX >= x - 1 &&
               Shared.MouseX <= x + 76;
    };
    do {
        MouseDriver(3);
    } while (onRow() && Shared.MouseButtons != 1);
    // MouseButtons keeps the 1 that ended the loop, which is how TrackMenu learns of the click.
    if (Shared.MouseButtons == 1) return;

    MouseDriver(2);
    BoxFill(x, y, x + 76, y + 8, FaceColour);
    Font(text, x + 2, y + 1, MenuTextColour);
    MouseDriver(1);
}

bool InsideOpenMenu() {
    // Row 11 lies just under the pressed title, so going back up to the title counts as leaving.
    return Shared.MouseX >= Shared.MenuX && Shared.MouseX <= Shared.MenuX + 78 && Shared.MouseY >= 11 &&
           Shared.MouseY <= Shared.MenuBottom;
}

int TrackMenu(std::span<const MenuRow> rows) {
    do {
        MouseDriver(3);
        for (size_t i = 0; i < rows.size(); ++i) {
            const MenuRow& row = rows[i];
            if (Shared.MouseY < row.Top || Shared.MouseY > row.Bottom) continue;
            HoverItem(row.Text, Shared.MenuX + 1, row.Y);
            if (Shared.MouseButtons == 1) return static_cast<int>(i);
            // HoverItem has polled the mouse again, so the remaining rows must not be tested in
            // this pass.
            break;
        }
    } while (InsideOpenMenu() && Shared.MouseButtons != 1);
    return -1;
}

}  // namespace moxil
