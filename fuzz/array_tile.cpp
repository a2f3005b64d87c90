// Array-dump text tiles.
#include "formats/tile_files.h"
#include "fuzz_harness.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string InputFile = Scratch("input.til");
}  // namespace

// CheckStatus runs before the branch, so a refused file is also held to raising no error and a
// failed one to raising exactly one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    TextTile tile;
    const ReadStatus status = ReadArrayTile(InputFile, tile);
    CheckStatus(status);
    if (status != ReadStatus::Ok) {
        Check(tile.Width == 0 && tile.Words.empty(), "nothing is handed back unless the read is whole");
        return 0;
    }
    Check(tile.Width >= 1 && tile.Width <= MaxTextTileSide && tile.Height >= 1 && tile.Height <= MaxTextTileSide,
          "sides within 1..61");
    // The sign test on Count is needed because a Count of -1 would wrap to 0 after the cast and
    // the + 1, and so match an empty Words.
    Check(tile.Count >= 0 && tile.Words.size() == static_cast<size_t>(tile.Count) + 1 &&
              tile.Words.size() <= MaxArrayTileWords,
          "n + 1 words within the tile buffer");
    return 0;
}
