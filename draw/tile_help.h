// Pixova's Help menu: Restore, Read Help and About.
#pragma once

namespace moxil {

// The Help drop-down at the right end of the menu bar; returns with it closed.
void TileHelpMenu();
// A small box with the credits, until a key is pressed.
void AboutBox();

}  // namespace moxil
