// PNG images, indexed or RGB, as the converter reads them.
#include "convert/palette_formats.h"
#include "convert/png_pictures.h"
#include "convert_harness.h"

using namespace moxil::convert;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return moxil::fuzzing::FuzzReader(
        data, size, [](const std::string& b) { return DecodePng(b, DefaultPalette(), "input.png").Image; },
        [](const Picture& p) { return EncodePng(p, DefaultPalette()); });
}
