// The map editor's tile set: every tile file of the tile directory, numbered in name order and
// kept as block images of at most the tile size. Image 0 is the blank tile.
#pragma once
#include <string>
#include <vector>

namespace moxil {

// Loads the tile files of the current directory, numbered in ListFilesLowerOrder's order, into
// TileSet and TileCount. Block-save tiles keep their own size, up to the tile size; a larger one
// and a tile-set file take no number. The text tiles (array-dump and KUDRA) keep their own size,
// or the part that fits the tile size, and their number. A file that cannot
// be read shows the error box and keeps its number as a blank tile. False (after "No Tiles
// Found") when nothing matches the mask; the tile set then holds only the blank tile.
bool LoadTileSet(const std::string& mask);

}  // namespace moxil
