// Terrano's program-wide state: the map, the view onto it, the cell cursor, the current tile and
// paint mode, and the tile set the view draws from. PaintMode and CurrentTile last the whole run;
// the rest is set afresh on every visit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/map_settings_file.h"
#include "formats/text_files.h"
#include "map/map_history.h"
#include "platform/screen.h"

namespace moxil {

// The view's top-left cell pixel: every view cell c, r starts at (15 + TileWidth x c, 15 + ...).
constexpr int ViewOrigin = 15;

struct MapEditorState {
    int16_t MapWidth = 20, MapHeight = 12;
    int16_t ScrollX = 0, ScrollY = 0;  // map columns left of the view, rows above it
    int16_t ViewCols = 0, ViewRows = 0;
    int16_t ViewRight = 0, ViewBottom = 0;  // right and bottom pixel edges of the cell area
    int16_t CursorX = 15, CursorY = 15;     // top-left pixel of the view cell under the cursor
    int16_t CellX = 1, CellY = 1;           // the map cell under the cursor
    int16_t CurrentTile = 0;
    bool PaintMode = false;
    bool SizeMapToView = false;  // the next layout makes the map exactly the view's size
    // Any change of the cells or the size since the last load, save or New Map.
    bool Unsaved = false;
    // Tile numbers column by column, as a map file holds them: cell (x, y), x = 1..MapWidth and
    // y = 1..MapHeight, is at (x - 1) x MapHeight + (y - 1).
    std::vector<int16_t> MapCells = std::vector<int16_t>(1, 0);
    BlockImage CursorBackdrop;
    // The map file last loaded or saved, shown on the status line; empty after New Map.
    std::string MapFileName;
    // The steps of Ctrl+Z and Ctrl+Y, for the visit.
    StepHistory History{MapHistoryLimits};

    // The tile set: images 0..TileCount, image 0 the blank tile.
    int16_t TileCount = 0;
    std::vector<BlockImage> TileSet;
    std::string MapTileMask = "*.til";
};

extern MapEditorState Map;

// The whole state back to its start values, as at program start.
void ResetMapEditor();

// Cell (x, y) of the map, 1-based; the caller keeps x and y inside the map.
int16_t& MapCell(int x, int y);
// The map replaced by a width x height grid of zeros.
void ClearMap(int width, int height);
// The map as a file holds it, and a map taken from a file.
MapFile CurrentMapFile();
void TakeMapFile(MapFile&& map);

}  // namespace moxil
