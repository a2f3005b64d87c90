// One pass over a Tiled JSON map that keeps only what the converter uses: the map's size, the
// first tileset's firstgid and the tile layers, never a document tree. Time is linear in the
// text and memory is the text plus one layer's cells; nesting deeper than any Tiled map is refused.
#pragma once
#include <string>
#include <vector>

namespace moxil::convert {

// A field that should hold a whole number, as the map gave it.
struct JsonWhole {
    enum class Kind { Missing, Whole, Other } Is = Kind::Missing;
    // Numbers far beyond 32 bits count as just beyond, which every check that follows refuses.
    long Value = 0;
};

struct TiledJsonLayer {
    bool DataIsList = false;  // "data" is a list; anything else is another layer form
    std::vector<unsigned long> Gids;  // at most one past the map editor's cell limit
    bool NotTileNumber = false;  // an entry that is not a whole number of 0 or more came first
    bool TooManyCells = false;   // the list ran past the cell limit first
};

struct TiledJsonMap {
    bool HasLayerList = false;  // the top level is an object with a "layers" list
    bool Infinite = false;      // "infinite" is there and is not false
    JsonWhole Width, Height;
    JsonWhole FirstGid;  // of the first tileset, when it is an object
    int TileLayers = 0;  // layers whose "type" is "tilelayer"
    TiledJsonLayer Layer;  // the first of them
};

// Refuses text that is not JSON, or that nests deeper than any Tiled map; a later key of the
// same name replaces an earlier one, as a JSON document reader takes it.
TiledJsonMap ScanTiledJson(const std::string& text, const std::string& path);

}  // namespace moxil::convert
