// JASC palettes.
#include "convert/palette_formats.h"
#include "convert_harness.h"

using namespace moxil::convert;

// JascText is given nothing but the palette, so the second parse depends on what the written text
// alone carries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return moxil::fuzzing::FuzzReader(
        data, size, [](const std::string& b) { return ParseJasc(b, "input.pal"); },
        [](const moxil::DacPalette& p) { return JascText(p); });
}
