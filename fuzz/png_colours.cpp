// PNG pictures read from bytes and their colours looked up in a palette, as Pixova and
// moxil-convert take them. The promises: nearest leaves nothing missing and agrees with the exact
// lookup wherever that found the colour; an indexed picture taken with its own palette, written
// and read again, comes back index for index.
#include <cstring>

#include "formats/colour_match.h"
#include "formats/png_image.h"
#include "fuzz_harness.h"
#include "platform/png.h"

using namespace moxil;
using moxil::fuzzing::Check;

namespace {

// The palette of the screen at switch-on would do as well; any fixed palette with repeats keeps
// the lowest-index and own-index rules exercised.
DacPalette TestPalette() {
    DacPalette palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>((i / 4) % 64), static_cast<uint8_t>((i * 7) % 64)};
    return palette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const DacPalette palette = TestPalette();
    const PngRead read = ReadPng(std::string_view(reinterpret_cast<const char*>(data), size), 61, 61 * 61);
    if (read.Status != PngStatus::Ok) {
        Check(!read.Reason.empty(), "a refusal says why");
        return 0;
    }
    const PngImage& picture = read.Image;
    Check(picture.Width >= 1 && picture.Width <= 61 && picture.Height >= 1 && picture.Height <= 61, "the size is within the limits");
    const ColourMatch exact = MatchColours(picture, palette, false);
    const ColourMatch nearest = MatchColours(picture, palette, true);
    Check(exact.Pixels.size() == picture.PixelCount() && nearest.Pixels.size() == picture.PixelCount(), "one index a pixel");
    Check(nearest.Missing == 0, "nearest leaves no colour missing");
    if (exact.Missing == 0) Check(exact.Pixels == nearest.Pixels, "nearest agrees where every colour is there");
    if (!picture.Indexed) return 0;

    std::vector<Rgb6> own = OwnPalette(picture);
    DacPalette taken{};
    std::copy(own.begin(), own.end(), taken.begin());
    const std::vector<uint8_t> indices = OwnIndices(picture);
    const std::vector<uint8_t> png = EncodeIndexedPng(picture.Width, picture.Height, indices.data(), taken);
    Check(!png.empty(), "the picture can be written");
    const PngRead again = ReadPng(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), 61, 61 * 61);
    Check(again.Status == PngStatus::Ok, "what is written is read");
    const ColourMatch back = MatchColours(again.Image, taken, false);
    Check(back.Missing == 0 && back.Pixels == indices, "taken with its own palette, a picture reads back index for index");
    return 0;
}
