// Must not compile: an editor's floor reaching up to the main program. The layout test builds it
// and passes only when the include is not found.
#include "draw/tile_state.h"
#include "app/main_screen.h"
