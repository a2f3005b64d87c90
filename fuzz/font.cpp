// Font files: any file loads, its first 732 bytes with zeros for what it lacks, and the font
// saved again is exactly 732 bytes.
#include <algorithm>
#include <cstring>

#include "formats/block_files.h"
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
    Check(ok, "a font file of any length loads");
    const size_t held = std::min(size, FontBytes);
    Check(std::memcmp(font.data(), data, held) == 0, "the font starts with the file's bytes");
    for (size_t i = held; i < FontBytes; ++i) Check(font[i] == 0, "what the file lacks is zero");
    std::filesystem::remove(CopyFile);
    SaveFontFile(CopyFile, font);
    Check(Errors == 0 && std::filesystem::file_size(CopyFile) == FontBytes, "a saved font file is 732 bytes");
    return 0;
}
