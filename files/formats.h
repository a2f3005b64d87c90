// The suite's data files in their exact layouts: block images in block-save files, the four tile
// forms, fonts, the text palette, maps and the interface pictures. Readers report failures through
// the installed error handler (and a ReadStatus or false), stop at the first failing read, and
// change their destination only when the whole file was read.
#pragma once
#include "files/block_files.h"
#include "files/read_status.h"
#include "files/text_files.h"
#include "files/tile_files.h"
