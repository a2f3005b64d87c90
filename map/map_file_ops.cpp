// The map editor's hooks for FileOp: Map is written as a whole grid, and a map read whole
// replaces it with the view scrolled back to the top-left corner.
#include "map/map_file_ops.h"

#include <algorithm>
#include <utility>

#include "files/file_dialog.h"
#include "map/map_state.h"

namespace moxil {
namespace {

MapFile CurrentMap() {
    // The map grid always has a cell for every place; cells never set read as 0.
    MapFile map{Map.MapWidth, Map.MapHeight, Map.MapCells};
    map.Cells.resize(static_cast<size_t>(std::max(0, map.Width * map.Height)), 0);
    return map;
}

void MapLoaded(MapFile&& map) {
    Map.MapWidth = map.Width;
    Map.MapHeight = map.Height;
    Map.MapCells = std::move(map.Cells);
    Map.ScrollX = Map.ScrollY = 0;
}

}  // namespace

void RegisterMapFileOps() {
    FileOpHooks hooks;
    hooks.CurrentMap = CurrentMap;
    hooks.MapLoaded = MapLoaded;
    SetFileOpHooks(std::move(hooks));
}

}  // namespace moxil
