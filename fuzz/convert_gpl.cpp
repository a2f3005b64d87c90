// GIMP palettes.
#include "convert/palette_formats.h"
#include "convert_harness.h"

using namespace moxil::convert;

// Only the parsed palettes are compared, so the text GplText writes may differ from the input in
// its bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return moxil::fuzzing::FuzzReader(
        data, size, [](const std::string& b) { return ParseGpl(b, "input.gpl"); },
        [](const moxil::DacPalette& p) { return GplText(p, "fuzz"); });
}
