// The code generator's test of a chosen target, over any bytes: a refused target is untouched,
// a taken one is the old bytes followed by the test line, and the test comes back after at most
// one box.
#include "codeadd/code_generator.h"
#include "codeadd/emitted_routines.h"
#include "file_op_harness.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string InputFile = Scratch("game.bas");

std::string ReadBack() {
    std::ifstream in(InputFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    const std::string before(reinterpret_cast<const char*>(data), size);
    int refused = -1;
    // One key for the box the test may show; the loop below takes it when there is none.
    const PlayResult result = PlayScript("key x\n", [&] {
        ResetProgramState();
        InstallErrorTrap();
        InitShared();
        Shared.ErrorCode = "LostFile";  // as the main screen keeps it
        BasicFile target;
        refused = CheckTargetFile(InputFile, target);
        target.Close();
        for (;;) {
            InKey();
            MouseDriver(3);
        }
    });
    Check(result.Status == 0, result.Message.c_str());
    Check(refused == 0 || refused == 1, "the test comes back");
    const std::string after = ReadBack();
    if (refused == 1) Check(after == before, "a refused target is untouched");
    else Check(after == before + std::string(TestLine) + "\r\n", "a taken target gains the test line");
    return 0;
}
