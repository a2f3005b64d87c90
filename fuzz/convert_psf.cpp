// PSF fonts, version 1 and 2.
#include "convert/font_formats.h"
#include "convert_harness.h"

using namespace moxil::convert;

// Both versions end up as a FontBitmap, and those are compared, so PsfBytes need not reproduce the
// input's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return moxil::fuzzing::FuzzReader(
        data, size, [](const std::string& b) { return ParsePsf(b, "input.psf"); },
        [](const moxil::FontBitmap& f) { return PsfBytes(f); });
}
