// Font files: a loaded font saved to a new file is its first 732 bytes.
#include <cstring>

#include "files/block_files.h"
#include "fuzz_harness.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string CopyFile = Scratch("copy.qbf");
const std::string InputFile = Scratch("input.qbf");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    FontBitmap font{};
    font.fill(0x5A);
    const bool ok = LoadFontFile(InputFile, font);
    CheckOutcome(ok);
    Check(ok == (size >= FontBytes), "exactly the files of 732 bytes or more load");
    if (!ok) {
        for (uint8_t b : font) Check(b == 0x5A, "a failed load leaves the font alone");
        return 0;
    }
    Check(std::memcmp(font.data(), data, FontBytes) == 0, "the font is the file's first 732 bytes");
    std::filesystem::remove(CopyFile);
    SaveFontFile(CopyFile, font);
    Check(Errors == 0 && std::filesystem::file_size(CopyFile) == FontBytes, "a new font file is 732 bytes");
    return 0;
}
