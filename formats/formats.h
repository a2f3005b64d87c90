// The suite's data files in their exact layouts: block images in block-save files, the four tile
// forms, tile sets, masks, fonts, palettes, maps, terrano.inf, the interface pictures and the code
// generator's target. Readers report failures through the installed error handler (and a
// ReadStatus or false), stop at the first failing read, and change their destination only when
// the whole file was read; writers give false when nothing or not all was written.
#pragma once
#include "formats/block_files.h"
#include "formats/code_target.h"
#include "formats/map_settings_file.h"
#include "formats/palette_files.h"
#include "formats/read_status.h"
#include "formats/text_files.h"
#include "formats/tile_files.h"
