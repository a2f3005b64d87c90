// Terrano's tools that take over the screen or the keyboard for a while: the tile picker (Enter),
// block copy ("G"), resize ("R") and the whole-map preview ("Preview Map").
#pragma once

namespace moxil {

// Clears the screen and lets the user choose a tile with the arrows: Enter makes it CurrentTile,
// Esc keeps CurrentTile. Leaves the screen cleared and CursorX, CursorY moved; the caller
// restores both.
void PickTile();
// Three cells chosen with the cursor and the scroll keys, each taken with Space: the block from
// the first to the second is copied so that the first lands on the third.
void BlockCopy();
// The cursor outline with a cross in its cell, marking a block copy point.
void DrawMarker();
// Asks for a new width and height and keeps the map's top-left cells; 0, empty or Esc to either
// question leaves the map as it was. The caller redraws the view.
void ResizeMap();
// The whole map at one pixel a cell, in the colour of each cell's tile number, until a key.
void PreviewMap();

}  // namespace moxil
