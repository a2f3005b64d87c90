// Map files: whatever loads, saved and loaded again, is the same map.
#include "formats/text_files.h"
#include "fuzz_harness.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string CopyFile = Scratch("copy.map");
const std::string InputFile = Scratch("input.map");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    MapFile map;
    const ReadStatus status = ReadMapFile(InputFile, map);
    CheckStatus(status);
    if (status != ReadStatus::Ok) {
        Check(map.Width == 0 && map.Cells.empty(), "nothing is handed back unless the read is whole");
        return 0;
    }
    Check(map.Width >= 1 && map.Height >= 1 && map.Cells.size() == static_cast<size_t>(map.Width * map.Height) &&
              map.Cells.size() <= MaxMapCells,
          "a map of 1..32,768 cells");
    // The copy goes to its own file, so the second read can only see what SaveMapFile wrote, not
    // the input.
    SaveMapFile(CopyFile, map);
    MapFile again;
    // Errors was last reset in WriteInput, so a zero here covers the first read, the save and the
    // second read together.
    Check(ReadMapFile(CopyFile, again) == ReadStatus::Ok && Errors == 0, "a saved map loads");
    // The sides are compared as well as the cells, since 2 x 8 and 4 x 4 maps both hold 16 cells.
    Check(again.Width == map.Width && again.Height == map.Height && again.Cells == map.Cells, "and is the same map");
    return 0;
}
