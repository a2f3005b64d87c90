// Must not compile: the file formats reaching up to the shared interface. The layout test builds
// it and passes only when the include is not found.
#include "formats/block_files.h"
#include "shell/shared.h"
