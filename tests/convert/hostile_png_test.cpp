// PNG files made to hurt: cut short, too large to decode, or with a chunk claiming far more bytes
// than the file holds. Each is refused in one line without taking the memory it asks for, and
// OUT is never written.
#include <zlib.h>

#include <filesystem>

#include "convert_fixture.h"
#include "platform/png.h"

namespace moxil::testing {
namespace {

std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>(v & 0xFF)};
}

// A chunk with its length and CRC; `claimed` overrides the length field.
std::string Chunk(const std::string& type, const std::string& data, int64_t claimed = -1) {
    const std::string body = type + data;
    const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return Be32(static_cast<uint32_t>(claimed < 0 ? static_cast<int64_t>(data.size()) : claimed)) + body + Be32(crc);
}

std::string SmallPng() {
    const uint8_t pixels[4] = {1, 2, 3, 4};
    const std::vector<uint8_t> bytes = EncodeIndexedPng(2, 2, pixels, DacPalette{});
    return std::string(bytes.begin(), bytes.end());
}

// The PNG with its IHDR giving another size (CRC made good, so libpng reads the size).
std::string Resized(uint32_t width, uint32_t height) {
    const std::string png = SmallPng();
    const std::string ihdr = Be32(width) + Be32(height) + png.substr(8 + 8 + 8, 5);
    return png.substr(0, 8) + Chunk("IHDR", ihdr) + png.substr(8 + 25);
}

struct Hostile {
    const char* Name;
    std::string Bytes;
    const char* Start;  // how the refusal after "NAME: " begins
};

using HostilePngTest = ConvertTest;

TEST_F(HostilePngTest, EachIsRefusedInOneLine) {
    const std::string png = SmallPng();
    const std::string iend = png.substr(png.size() - 12);
    const Hostile cases[] = {
        {"cut.png", png.substr(0, 40), "is not a readable PNG image: "},
        {"text.png", "GIMP Palette\n", "is not a PNG image"},
        {"wide.png", Resized(100000, 1), "is not a readable PNG image: "},
        {"vast.png", Resized(5000, 5000), "is 5000 x 5000 pixels, larger than"},
        {"claim.png", png.substr(0, png.size() - 12) + Chunk("zTXt", "k", 536870949) + iend, "is not a readable PNG image: "},
    };
    for (const Hostile& c : cases) {
        Write(c.Name, c.Bytes);
        const convert::Outcome outcome = Convert({c.Name, "out.til"});
        EXPECT_EQ(outcome.Status, 1) << c.Name;
        const std::string start = std::string("moxil-convert: ") + c.Name + ": " + c.Start;
        EXPECT_EQ(outcome.Text.rfind(start, 0), 0u) << outcome.Text;
        EXPECT_EQ(outcome.Text.find('\n'), std::string::npos) << c.Name;
        EXPECT_FALSE(std::filesystem::exists("out.til")) << c.Name;
    }
}

}  // namespace
}  // namespace moxil::testing
