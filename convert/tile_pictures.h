// Tiles as pictures: any .til form read through the suite's own readers, block-save tiles and
// tile sets written, and a tile directory loaded in the map editor's order and manner.
#pragma once
#include <string>
#include <vector>

#include "convert/picture.h"

namespace moxil::convert {

struct TileFileContent {
    std::vector<Picture> Tiles;  // one, or the 70 images of a tile set
    bool IsSet = false;
};

// A .til file in any of its four forms; refuses with the reader's error.
TileFileContent ReadTileFile(const std::string& path);
// A block-save tile, as the tile editor saves it.
void WriteTileFile(const std::string& path, const Picture& tile);
// A tile set of exactly 70 square images of one size, at most 35 x 35.
void WriteTileSetFile(const std::string& path, const std::vector<Picture>& tiles);

// The tiles 1, 2, ... of a directory as the map editor numbers and loads them: every "*.til" in
// the order of its lower-cased name; a block-save tile larger than `size` and a tile set take no
// number, a smaller tile sits at the top-left of its cell, and a text tile (array-dump or KUDRA)
// of any size keeps the part that fits. Each tile comes back `size` x `size`.
struct TileDirectory {
    std::vector<Picture> Tiles;
    int LeftOut = 0;  // files that took no number
};
TileDirectory ReadTileDirectory(const std::string& directory, int size);
// The largest tile side among the block-save tiles of a directory (16 when there are none).
int LargestTileSide(const std::string& directory);

}  // namespace moxil::convert
