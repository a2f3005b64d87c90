// Pixova, the tile and sprite painter: entered from the main screen's Window menu.
#pragma once

namespace moxil {

// Runs the editor until the user leaves it (Esc, or Exit Draw in the File menu). Called with the
// palette faded out; returns with the palette faded out and the interface palette loaded.
void TileEditor();

// The editor's screen as it opens, before the fade-in: desktop, panels, grid and the tile of
// colour 16 taken from the staging area. The pointer is left hidden.
void DrawEntryScreen();

}  // namespace moxil
