// The one instance of Pixova's state.
#include "draw/tile_state.h"

namespace moxil {

TileEditorState Tile;

void ResetTileEditor() { Tile = TileEditorState{}; }

}  // namespace moxil
