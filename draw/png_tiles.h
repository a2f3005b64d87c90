// Pixova's PNG tiles: a file that begins with the PNG signature loads, whatever its name, with
// its colours looked up in the display palette; a save to a name ending in ".png" writes the
// tile as an 8-bit indexed PNG in the display palette.
#pragma once
#include <string>

namespace moxil {

enum class PngLoad {
    NotPng,   // the file is not a PNG: it is read in one of the suite's own forms
    Loaded,   // the tile is on the screen, in TileBuffer at TileWidth x TileHeight
    Refused,  // unreadable or refused (the box has said why), or cancelled; nothing changed
};

// Reads `name` when it is a PNG. Colours the palette lacks bring up a box: P takes the picture's
// own palette (indexed pictures only), N the nearest colours, Esc cancels.
PngLoad LoadPngTile(const std::string& name);

// Whether a save to `name` writes PNG: the name ends in ".png", in any case.
bool IsPngName(const std::string& name);
// The preview's tile as an indexed PNG through the suite's file save (beside the old file, then
// replacing it); false (after the error box) when it was not written.
bool SavePngTile(const std::string& name);

}  // namespace moxil
