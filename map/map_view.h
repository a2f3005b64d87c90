// Terrano's framed view onto the map: its layout for the tile size, drawing the cells, the cell
// cursor with the screen saved under it, cursor steps, scrolling and putting one tile.
#pragma once
#include <cstdint>

namespace moxil {

enum class CursorStep { Up = 1, Right = 2, Down = 3, Left = 4 };
// The numeric keypad's digits: 8 up, 2 down, 4 left, 6 right.
enum class ScrollStep { Up = 8, Down = 2, Left = 4, Right = 6 };

// Whole cells across and down for a tile size, and the right and bottom pixel edges of the cells.
struct ViewLayout {
    int16_t Cols, Rows, Right, Bottom;
};
ViewLayout LayoutForTileSize(int tileSize);

// The view size from the tile size, the map sized to the view when SizeMapToView is on, and the
// frame drawn with its inside cleared to colour 16.
void SetupMapView();
// Every view cell from the map (cells beyond the map's edge show the blank tile), then the
// screen under the cursor saved. The cursor outline is left for the next step or put.
void DrawMapView();
// Tile n (the blank tile when n is not a loaded tile) at a view cell's top-left pixel.
void DrawMapTile(int n, int x, int y);

void SaveCursorBackdrop();
void RestoreCursorBackdrop();
// The twelve pixels of colour 15 forming four corner brackets in the cursor's cell.
void DrawCursor();

// One cell step of the cursor; a step off the view or off the map is refused. In paint mode the
// cell reached (or kept) gets the current tile.
void MoveCursor(CursorStep step);
// Moves the map under the cursor by one cell when the map reaches beyond the view that way; the
// view is redrawn either way.
void ScrollMap(ScrollStep step);
// The current tile into the cell under the cursor, drawn there with the cursor on top.
void PutTile();
// The current tile into the cell under the cursor and drawn, leaving the outline off.
void PutTileQuietly();

// After a load or New Map: the scroll offsets and the cursor brought back so that the cursor
// stands on a map cell, as near as possible to its place in the view.
void PullCursorIntoMap();
// After a resize: the cursor stays on its cell when the cell is still in the map, otherwise it
// goes to the nearest cell that is; the view scrolls only as far as it must to show it.
void KeepCursorOnCell();
// "MapFile: ", the current map file's name, "  Map Size:", width, " x ", height.
void DrawMapStatus();

}  // namespace moxil
