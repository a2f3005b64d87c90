// Maps compared by size and cells, for the map readers' fuzz targets.
#pragma once
#include <tuple>

#include "convert/map_formats.h"

namespace moxil::fuzzing {

inline auto MapKey(const MapFile& map) { return std::make_tuple(map.Width, map.Height, map.Cells); }

// A tileset for writing Tiled maps back: its image is never read.
inline const convert::TiledTileset& AnyTileset() {
    static const convert::TiledTileset tileset{"tiles.png", 16, 2, 2, 32, 16};
    return tileset;
}

}  // namespace moxil::fuzzing
