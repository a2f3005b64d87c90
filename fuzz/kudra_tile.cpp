// KUDRA text tiles.
#include "formats/tile_files.h"
#include "fuzz_harness.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string InputFile = Scratch("input.til");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    TextTile tile;
    const ReadStatus status = ReadKudraTile(InputFile, tile);
    CheckStatus(status);
    // A refusal and a failure both end here, and either must leave the tile without width or
    // colours.
    if (status != ReadStatus::Ok) {
        Check(tile.Width == 0 && tile.Colours.empty(), "nothing is handed back unless the read is whole");
        return 0;
    }
    Check(tile.Width >= 1 && tile.Width <= MaxTextTileSide && tile.Height >= 1 && tile.Height <= MaxTextTileSide,
          "sides within 1..61");
    // The product is taken in int before the cast, which cannot overflow because the check above
    // has already stopped any side over 61: at most 61 * 61 = 3721.
    Check(tile.Colours.size() == static_cast<size_t>(tile.Width * tile.Height), "one colour per pixel");
    return 0;
}
