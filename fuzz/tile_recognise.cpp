// A tile file as the tile loader meets it: recognised in the fixed order, then read in its form.
#include "formats/block_files.h"
#include "formats/tile_files.h"
#include "fuzz_harness.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string InputFile = Scratch("input.til");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    // Kept for the one-way check below: a file recognised as an array dump must have made the
    // probe return 1, while a probe of 1 does not oblige recognition to choose that form.
    const int16_t arrayText = IsArrayText(InputFile);
    // Tested before recognition runs, so an error raised by the probe is not put down to
    // RecogniseTile.
    Check(Errors == 0, "the array-dump probe never raises an error");
    const TileForm form = RecogniseTile(InputFile);
    Check(Errors == 0, "recognising a file that exists raises no error");
    Check(form != TileForm::Unreadable, "an existing file is readable");
    Check(form != TileForm::ArrayDump || arrayText == 1, "array dumps pass the probe");

    switch (form) {
    case TileForm::BlockSave: {
        // The image starts as 3651 zeroed elements, a size fixed here and not taken from the
        // input.
        BlockImage tile(3651, 0);
        CheckOutcome(LoadBlockImage(InputFile, tile));
        break;
    }
    case TileForm::ArrayDump: {
        TextTile tile;
        CheckStatus(ReadArrayTile(InputFile, tile));
        break;
    }
    case TileForm::TileSet: {
        TileSet set;
        CheckStatus(ReadTileSet(InputFile, set));
        break;
    }
    case TileForm::Kudra: {
        TextTile tile;
        CheckStatus(ReadKudraTile(InputFile, tile));
        break;
    }
    case TileForm::Unreadable:
        break;
    }
    return 0;
}
