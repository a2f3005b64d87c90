// Terrano, the map editor: tiles of one directory laid into a map through a scrolling view with a
// keyboard cursor; the mouse serves the "Map" drop-down and "Help".
#pragma once

namespace moxil {

// Runs the editor from its settings until the user leaves it: Esc, "Exit Map", or a press on
// "Map" released over the screen below the menu bar.
void MapEditor();

// The map replaced by an empty 20 x 12 map, the view frame drawn again over it.
void NewMap();

}  // namespace moxil
