// Drop-down menus: the item and title strings, opening a menu under its title, and the
// highlighted row that follows the pointer.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace moxil {

// Fills MenuItems 1..10 and MenuTitles 1..4. A menu's items are 12-character fields; a field
// starting with "|" has a separator line above it.
void SetMenuStrings();

// Opens the drop-down of `items` under the title at x (titleLength characters long): saves the
// screen under it with Backdrop, sets MenuX and MenuBottom, and leaves the pointer at
// (x + 5, 15). A Help menu opened at the right end of the bar moves x left to end under it.
void OpenMenu(const std::string& items, int16_t& x, int titleLength);

// Highlights one menu row at (x, y) while the pointer stays on it. Returns when the pointer
// leaves the row (the highlight is taken off) or at once when the left button goes down (the
// highlight stays for the caller to act on the click).
void HoverItem(const std::string& text, int x, int y);

// One row of an open drop-down: the pointer rows (MouseY, inclusive) that select it and the text
// and top of its highlight bar, which starts at MenuX + 1.
struct MenuRow {
    int Top, Bottom;
    const char* Text;
    int Y;
};
// Follows the pointer over the drop-down opened last, highlighting the row under it (the first
// matching row wins), until the left button is pressed or the pointer leaves the menu's
// rectangle. Returns the index of the row clicked, or -1 (left, or clicked outside any row).
int TrackMenu(std::span<const MenuRow> rows);
// Whether the pointer lies in the rectangle of the drop-down opened last.
bool InsideOpenMenu();

}  // namespace moxil
