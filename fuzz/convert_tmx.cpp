// Tiled TMX maps.
#include "convert_maps.h"

using namespace moxil;
using namespace moxil::convert;

// AnyTileset returns the same static tileset on every run, so what TmxText is given varies only
// with the parsed map.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::FuzzMapReader(
        data, size, [](const std::string& b) { return ParseTmx(b, "input.tmx"); },
        [](const MapFile& m) { return TmxText(m, fuzzing::AnyTileset(), "input.tmx"); });
}
