// BDF fonts.
#include "convert/font_formats.h"
#include "convert_harness.h"

using namespace moxil::convert;

// Success is judged by comparing the two parsed fonts, so the name "fuzz" passed to BdfText is
// never compared itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return moxil::fuzzing::FuzzReader(
        data, size, [](const std::string& b) { return ParseBdf(b, "input.bdf"); },
        [](const moxil::FontBitmap& f) { return BdfText(f, "fuzz"); });
}
