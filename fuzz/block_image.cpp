// Block images in block-save files, into each destination the suite loads them into: the tile
// buffer a tile is measured in, the palette-bar picture, the wallpaper tile, the screen.
#include "formats/block_files.h"
#include "fuzz_harness.h"
#include "shell/screens.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string CopyFile = Scratch("copy.til");
const std::string InputFile = Scratch("input.til");

void LoadInto(size_t words) {
    const BlockImage before(words, 0x1234);
    BlockImage image = before;
    Errors = 0;
    const bool ok = LoadBlockImage(InputFile, image);
    CheckOutcome(ok);
    Check(image.size() == words, "the destination keeps its size");
    if (!ok) {
        Check(image == before, "a failed load leaves the destination alone");
        return;
    }
    const long width = BlockWidth(image), height = BlockHeight(image);
    Check(width >= 1 && height >= 1 && 4 + width * height <= static_cast<long>(2 * words), "a whole image fits");
    // Saved as a tile and loaded again, the image keeps every pixel.
    SaveTileFile(CopyFile, image);
    BlockImage again(3651, 0);
    Check(LoadBlockImage(CopyFile, again) && Errors == 0, "a saved tile loads");
    for (size_t i = 0; i < static_cast<size_t>(4 + width * height); ++i)
        Check(BlockByte(again, i) == BlockByte(image, i), "a saved tile keeps its pixels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    LoadInto(3651);  // the tile buffer
    LoadInto(146);   // palbar.til

    BlockImage wallpaper(115, 0x1234);
    Errors = 0;
    const bool wallpaperOk = LoadWallpaperTile(InputFile, wallpaper);
    CheckOutcome(wallpaperOk);
    Check(wallpaper.size() == 115, "the wallpaper tile stays 115 words");

    Errors = 0;
    CheckOutcome(ShowScreenPicture(InputFile));
    return 0;
}
