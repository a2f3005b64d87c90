// Pixova's commands on the tile as a whole: the File and View menus, the tile repeated 4 x 4,
// the size buttons, the two image pages and the directory box. Each is one call from the main
// loop's hit chain, a key or a menu title.
#pragma once
#include <string>

namespace moxil {

// The File drop-down: New Tile (asks "New Sprite?"), Load Tile, Save Tile, Exit Draw. Returns
// with StatusFlag 2 when Exit Draw was chosen.
void FileMenu();
// The View drop-down with its one item, Tile Style.
void ViewMenu();
// The tile sixteen times over on a cleared screen until a key is pressed, then the editor
// screen rebuilt around it.
void TileStyleView();
// "X+", "X-", "Y+" or "Y-": one column or row more or less, between 2 and 60. The picture keeps
// its top-left corner; a new column or row is colour 16.
void ResizeTile(const std::string& how);
// "No" (Tab) exchanges the tile with the other image page, each keeping its size; nothing
// happens before the other page has held an image. "Yes" (the other-image button) loads a file
// as the page on screen and keeps the old tile as the other page.
void SwapImage(const std::string& how);
// The F9 box: a typed directory becomes the current one ("Invalid Directory" if it cannot) and
// the status line shows it as typed; Esc changes nothing.
void NewDirectory();
// The size box: "x-" and "y-" with the tile's width and height.
void DrawSizeLabels();
// The image-page box: "Image:" and the page on screen.
void DrawPageLabel();

}  // namespace moxil
