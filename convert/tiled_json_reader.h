// One pass over a Tiled JSON map that keeps only what the converter uses: the map's size and
// orientation, its tilesets' gids and the one tile layer it is made of, never a document tree.
// Time is linear in the text and memory is the text plus two layers' cells; nesting deeper than
// any Tiled map is refused.
#pragma once
#include <string>
#include <vector>

#include "convert/tiled_layers.h"

namespace moxil::convert {

// A field that should hold a whole number, as the map gave it.
struct JsonWhole {
    enum class Kind { Missing, Whole, Other } Is = Kind::Missing;
    // Numbers far beyond 32 bits count as just beyond, which every check that follows refuses.
    long Value = 0;
};

struct TiledJsonMap {
    bool HasLayerList = false;  // the top level is an object with a "layers" list
    bool Infinite = false;      // "infinite" is there and is not false
    JsonWhole Width, Height;
    std::string Orientation;
    JsonWhole FirstGid;        // of the first tileset, when it is an object
    bool TilesCounted = true;  // every tileset gives a whole "tilecount" (an external one does not)
    long LastGid = 0;          // the last gid of the tilesets that give their counts
    int TileLayers = 0;        // layers whose "type" is "tilelayer", in groups too
    LayerPick Pick;            // the tile layer the map is made of
    std::vector<std::string> LeftOut;  // "object layer \"doors\"", "image layer \"sky\""
};

// Refuses text that is not JSON, or that nests deeper than any Tiled map; a later key of the
// same name replaces an earlier one, as a JSON document reader takes it.
TiledJsonMap ScanTiledJson(const std::string& text, const std::string& path);

}  // namespace moxil::convert
