// Must not compile: one editor reaching sideways into another. The layout test builds it and
// passes only when the include is not found.
#include "draw/tile_state.h"
#include "map/map_state.h"
