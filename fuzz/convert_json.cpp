// Tiled JSON maps.
#include "convert_maps.h"

using namespace moxil;
using namespace moxil::convert;

// The writer gets a map rebuilt from width, height and cells, so any other MapFile field holds its
// default.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::FuzzMapReader(
        data, size, [](const std::string& b) { return ParseTiledJson(b, "input.json"); },
        [](const MapFile& m) { return TiledJsonText(m, fuzzing::AnyTileset(), "input.json"); });
}
