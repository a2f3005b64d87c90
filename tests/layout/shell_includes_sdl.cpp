// Must not compile: the shared interface reaching the window backend, which only the window
// program links. The layout test builds it and passes only when the include is not found.
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"
