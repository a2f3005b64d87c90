// The one instance of Terrano's state.
#include "map/map_state.h"

namespace moxil {

MapEditorState Map;

void ResetMapEditor() { Map = MapEditorState{}; }

}  // namespace moxil
