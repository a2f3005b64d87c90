// Binary tile sets.
#include "formats/tile_files.h"
#include "fuzz_harness.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string InputFile = Scratch("input.til");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    TileSet set;
    const ReadStatus status = ReadTileSet(InputFile, set);
    CheckStatus(status);
    if (status != ReadStatus::Ok) {
        // A failed read must leave both the size and the pixels empty, so that no half-filled set
        // passes for a result; Last is not tested here.
        Check(set.Size == 0 && set.Pixels.empty(), "nothing is handed back unless the read is whole");
        return 0;
    }
    Check(set.Last == TileSetLastIndex && set.Size >= 1 && set.Size <= MaxTileSetSide, "70 images of 1..35");
    // At a side of 35 this comes to 70 * 35 * 35 = 85,750 words.
    Check(set.Pixels.size() == static_cast<size_t>(70 * set.Size * set.Size), "one word per pixel");
    return 0;
}
