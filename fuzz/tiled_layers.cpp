// Tiled layer data as the TMX and JSON readers decode it: the first byte chooses the form (CSV,
// base64 uncompressed, zlib, gzip or zstd) and the second the map's cell count, the rest is the
// layer's text. The promises: no decode gives more than one gid past the map, and uncompressed
// base64 gids, written out again, read back the same.
#include <string>

#include "convert/tiled_layers.h"
#include "fuzz_harness.h"

using namespace moxil::convert;
using moxil::fuzzing::Check;

namespace {

std::string Base64(const std::vector<uint32_t>& gids) {
    std::string raw;
    for (const uint32_t gid : gids)
        for (int i = 0; i < 4; ++i) raw += static_cast<char>((gid >> (8 * i)) & 0xFF);
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < raw.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(raw[i])) << 16;
        if (i + 1 < raw.size()) v |= static_cast<uint32_t>(static_cast<uint8_t>(raw[i + 1])) << 8;
        if (i + 2 < raw.size()) v |= static_cast<uint8_t>(raw[i + 2]);
        for (size_t k = 0; k < 4; ++k) text += i + k <= raw.size() ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int form = data[0] % 5;
    const size_t cells = 1 + size_t{data[1]} * 128;  // up to 32,641 cells
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    static const char* const compressions[] = {"", "zlib", "gzip", "", "zstd"};
    const LayerGids read = form == 3 ? CsvLayerGids(text, cells) : Base64LayerGids(text, compressions[form], cells);
    Check(read.Gids.size() <= cells + 1, "no more than one gid past the map");
    if (form == 0 && read.Reason.empty()) {
        const LayerGids again = Base64LayerGids(Base64(read.Gids), "", cells);
        Check(again.Reason.empty() && again.Gids == read.Gids, "base64 gids written out read back the same");
    }
    return 0;
}
