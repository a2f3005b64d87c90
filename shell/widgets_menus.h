// Drop-down menus: the item and title strings, opening a menu under its title, and the
// highlighted row that follows the pointer.
#pragma once
#include <cstdint>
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

}  // namespace moxil
