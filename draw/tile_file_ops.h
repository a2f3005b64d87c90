// Pixova's side of the file dialog: loading a tile in any of its four forms, saving the tile as a
// block-save file, the tile set behind a "Loading..." box, and the status line that names the
// file in hand. The editor registers these with FileOp when its screen is drawn.
#pragma once
#include <string>

#include "formats/read_status.h"

namespace moxil {

// Hands FileOp the tile editor's operations and its palette-bar redraw.
void RegisterTileFileOps();

// The load step of "LT" once the browser has chosen: reads the tile named in EntryText ("Esc"
// or empty: nothing) in whatever form it is in, and shows it with its path in the status line.
void LoadChosenTile();

// Reads a tile set into SheetImages behind a "Loading..." box and shows its image 1. TooBig
// shows the size message; the tile on screen stays as it was unless the set was read whole.
ReadStatus LoadSheet(const std::string& name);

// The tile editor's status line with `text`; a long path keeps its end, where the name is.
void DrawStatusLine(const std::string& text);

}  // namespace moxil
