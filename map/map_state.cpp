// The one instance of Terrano's state and the map grid's addressing.
#include "map/map_state.h"

#include <algorithm>
#include <utility>

namespace moxil {

MapEditorState Map;

void ResetMapEditor() { Map = MapEditorState{}; }

int16_t& MapCell(int x, int y) {
    return Map.MapCells[static_cast<size_t>(x - 1) * static_cast<size_t>(Map.MapHeight) + static_cast<size_t>(y - 1)];
}

void ClearMap(int width, int height) {
    Map.MapWidth = static_cast<int16_t>(width);
    Map.MapHeight = static_cast<int16_t>(height);
    Map.MapCells.assign(static_cast<size_t>(std::max(0, width * height)), 0);
}

MapFile CurrentMapFile() {
    // The grid always has a cell for every place; a grid left short reads as 0.
    MapFile map{Map.MapWidth, Map.MapHeight, Map.MapCells};
    map.Cells.resize(static_cast<size_t>(std::max(0, map.Width * map.Height)), 0);
    return map;
}

void TakeMapFile(MapFile&& map) {
    Map.MapWidth = map.Width;
    Map.MapHeight = map.Height;
    Map.MapCells = std::move(map.Cells);
}

}  // namespace moxil
