// The map editor's hooks for FileOp: the map is written as a whole grid, and a map read whole
// replaces it with the view scrolled back to the top-left corner.
#include "map/map_file_ops.h"

#include <string>
#include <utility>

#include "files/file_dialog.h"
#include "map/map_state.h"
#include "map/map_view.h"

namespace moxil {
namespace {

void MapLoaded(MapFile&& map) {
    TakeMapFile(std::move(map));
    Map.ScrollX = Map.ScrollY = 0;
    PullCursorIntoMap();
    DrawMapView();
}

// Called once a load or a save has succeeded: the map on screen is the file's.
void FileNamed(const std::string& name) {
    Map.MapFileName = name;
    Map.Unsaved = false;
}

}  // namespace

void RegisterMapFileOps() {
    FileOpHooks hooks;
    hooks.CurrentMap = CurrentMapFile;
    hooks.MapLoaded = MapLoaded;
    hooks.FileNamed = FileNamed;
    SetFileOpHooks(std::move(hooks));
}

}  // namespace moxil
