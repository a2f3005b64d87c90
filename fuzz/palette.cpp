// Palette files in their three forms, loaded as the suite loads them. The handler sets StatusFlag
// as the error box does, so the load ends the way it does in the program.
#include "fuzz_harness.h"
#include "platform/dac.h"
#include "shell/palette.h"
#include "shell/shared.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string InputFile = Scratch("input.pal");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    InstallErrorHandler([] {
        ++Errors;
        Shared.StatusFlag = 1;
    });

    // A set StatusFlag leaves every palette alone.
    Shared.StatusFlag = 1;
    const DacPalette display = Dac();
    const PaletteCopy copy = Shared.PalArray;
    LoadPal(InputFile);
    Check(Errors == 0 && Dac() == display && Shared.PalArray == copy, "a set StatusFlag changes nothing");

    Shared.StatusFlag = 0;
    LoadPal(InputFile);
    Check((Errors == 0) == (Shared.StatusFlag == 0), "StatusFlag tells whether the load failed");
    Check(Errors <= 1, "a failing load shows one error box");
    Shared.StatusFlag = 0;
    return 0;
}
