// FileOp's palette, font and map loads ("LP|", "LF|", "LM|") on any file; the first byte of the
// input picks the operation. Each ends after at most one box; a font or map is either read whole
// or left as it was.
#include "file_op_harness.h"
#include "map/map_file_ops.h"

using namespace moxil;
using namespace moxil::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int op = data[0] % 3;
    static const char* const codes[] = {"LP|", "LF|", "LM|"};
    static const char* const names[] = {"input.pal", "input.qbf", "input.map"};
    FontBitmap font{};
    RunFileOp(
        codes[op], names[op], data + 1, size - 1,
        [&] {
            Shared.EditFont.fill(0xA5);
            font = Shared.EditFont;
            if (op == 2) RegisterMapFileOps();
        },
        [&] {
            if (op == 1 && Shared.StatusFlag == 1) Check(Shared.EditFont == font, "a broken font leaves EditFont alone");
            if (op == 2) {
                Check(Map.MapWidth >= 1 && Map.MapHeight >= 1, "the map keeps a size of at least 1 x 1");
                if (Shared.StatusFlag != 1)
                    Check(Map.MapCells.size() == static_cast<size_t>(Map.MapWidth) * static_cast<size_t>(Map.MapHeight),
                          "a loaded map has a cell for every place");
            }
        });
    return 0;
}
