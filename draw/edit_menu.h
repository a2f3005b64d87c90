// Pixova's Edit menu: one level of undo and a one-rectangle clipboard.
#pragma once

namespace moxil {

// The Edit drop-down and its commands Undo, Cut, Copy, Paste and Paste Trans.
void EditMenu();

}  // namespace moxil
