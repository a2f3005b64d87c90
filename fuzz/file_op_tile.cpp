// Pixova's tile load on any file, with the name chosen as the browser would: whatever form it is
// taken for, the editor ends up with a tile of 1..61 pixels a side whose buffers hold the
// preview, or with the tile it had. (fuzz_file_op_other drives the browser itself.)
#include "draw/tile_file_ops.h"
#include "file_op_harness.h"
#include "platform/screen.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {

std::vector<uint8_t> Preview() {
    std::vector<uint8_t> pixels;
    for (int y = 1; y <= Shared.TileHeight; ++y)
        for (int x = 1; x <= Shared.TileWidth; ++x) pixels.push_back(static_cast<uint8_t>(Point(Tile.PreviewX + x, 13 + y)));
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> before;
    RunLoadStep(
        "input.til", data, size, &LoadChosenTile,
        [&] {
            // A tile unlike any file's, so that a load that claims nothing changed can be told.
            for (int y = 14; y <= 29; ++y)
                for (int x = 137; x <= 152; ++x) PSet(x, y, 200 + (x + y) % 7);
            before = Preview();
        },
        [&] {
            Check(Shared.TileWidth >= 1 && Shared.TileWidth <= 61 && Shared.TileHeight >= 1 && Shared.TileHeight <= 61,
                  "the tile is 1..61 pixels a side");
            if (Shared.StatusFlag == 1) {
                Check(Shared.TileWidth == 16 && Shared.TileHeight == 16 && Preview() == before,
                      "a refused or broken file leaves the tile as it was");
            } else {
                BlockImage shown(static_cast<size_t>(BlockImageWords(Shared.TileWidth, Shared.TileHeight)), 0);
                GetBlock(Tile.PreviewX + 1, 14, Tile.PreviewX + Shared.TileWidth, Shared.TileHeight + 13, shown);
                Check(Tile.TileBuffer == shown && Tile.UndoBuffer == shown, "a loaded tile is in both buffers");
            }
        });
    return 0;
}
