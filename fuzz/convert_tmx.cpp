// Tiled TMX maps.
#include "convert_harness.h"
#include "convert_maps.h"

using namespace moxil;
using namespace moxil::convert;
using namespace moxil::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzReader(
        data, size, [](const std::string& b) { return MapKey(ParseTmx(b, "input.tmx")); },
        [](const auto& key) {
            MapFile m;
            std::tie(m.Width, m.Height, m.Cells) = key;
            return TmxText(m, AnyTileset(), "input.tmx");
        });
}
