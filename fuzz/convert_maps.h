// What the map readers' fuzz targets share: maps compared by size and cells, a tileset to write
// Tiled maps back with, and the reader-writer pairing.
#pragma once
#include <tuple>

#include "convert/map_formats.h"
#include "convert_harness.h"

namespace moxil::fuzzing {

// A tileset for writing Tiled maps back: its image is never read.
inline const convert::TiledTileset& AnyTileset() {
    static const convert::TiledTileset tileset{"tiles.png", 16, 2, 2, 32, 16};
    return tileset;
}

template <typename Parse, typename Write>
int FuzzMapReader(const uint8_t* data, size_t size, Parse parse, Write write) {
    return FuzzReader(
        data, size,
        [&](const std::string& bytes) {
            const MapFile map = parse(bytes);
            return std::make_tuple(map.Width, map.Height, map.Cells);
        },
        [&](const auto& key) {
            MapFile map;
            std::tie(map.Width, map.Height, map.Cells) = key;
            return write(map);
        });
}

}  // namespace moxil::fuzzing
