// The suite's data files in their exact layouts: block images in block-save files, the four tile
// forms, tile sets, masks, fonts, palettes, maps, terrano.inf, the interface pictures and the code
// generator's target. Each family has parsers from a file's bytes to a value or a reason
// (formats/parsed.h) and readers by name that read the file through the platform layer, as far
// as the form is read, and raise the reason's error through the installed error handler (and
// give a ReadStatus or false). Readers stop at the first failing read and change their
// destination only when the whole file was read; writers give false when nothing or not all was
// written.
#pragma once
#include "formats/block_files.h"
#include "formats/code_target.h"
#include "formats/map_settings_file.h"
#include "formats/palette_files.h"
#include "formats/parsed.h"
#include "formats/read_status.h"
#include "formats/text_files.h"
#include "formats/tile_files.h"
