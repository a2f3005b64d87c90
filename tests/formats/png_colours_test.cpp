// The PNG reader and the colour lookup shared by Pixova and moxil-convert: every kind of PNG
// comes out as the colours it shows, sizes are refused from the header, and colours are found at
// the palette's 6-bit precision with an indexed picture's own indices kept where they agree.
#include <gtest/gtest.h>

#include <png.h>

#include "formats/colour_match.h"
#include "formats/png_image.h"

namespace moxil {
namespace {

// A PNG in memory from libpng's simplified writer, in `format`, of `pixels` laid out as it takes
// them (16-bit formats as native words).
std::string Encode(uint32_t format, int width, int height, const void* pixels, const void* colormap = nullptr,
                   int colours = 0) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colours);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap);
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colormap));
    bytes.resize(size);
    return bytes;
}

std::vector<Rgba8> Colours(const PngImage& image) {
    std::vector<Rgba8> out;
    for (size_t p = 0; p < image.PixelCount(); ++p) out.push_back(image.ColourAt(p));
    return out;
}

TEST(PngImage, EveryKindOfPngGivesTheColoursItShows) {
    const uint8_t grey[] = {0, 128, 255};
    const uint8_t greyAlpha[] = {0, 255, 128, 0, 255, 255};
    const uint8_t rgb[] = {255, 0, 0, 1, 2, 3, 9, 8, 7};
    const uint8_t rgba[] = {255, 0, 0, 255, 1, 2, 3, 0, 9, 8, 7, 200};
    const uint8_t map[] = {0, 1, 2};
    const uint8_t plte[] = {255, 0, 0, 255, 0, 0, 255, 0, 16, 32, 48, 255};
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Indexed;
        std::vector<Rgba8> Shown;
    };
    const Case cases[] = {
        {"grey", Encode(PNG_FORMAT_GRAY, 3, 1, grey), false, {{0, 0, 0}, {128, 128, 128}, {255, 255, 255}}},
        {"grey+alpha", Encode(PNG_FORMAT_GA, 3, 1, greyAlpha), false, {{0, 0, 0, 255}, {128, 128, 128, 0}, {255, 255, 255, 255}}},
        {"rgb", Encode(PNG_FORMAT_RGB, 3, 1, rgb), false, {{255, 0, 0}, {1, 2, 3}, {9, 8, 7}}},
        {"rgba", Encode(PNG_FORMAT_RGBA, 3, 1, rgba), false, {{255, 0, 0, 255}, {1, 2, 3, 0}, {9, 8, 7, 200}}},
        {"indexed", Encode(PNG_FORMAT_RGBA_COLORMAP, 3, 1, map, plte, 3), true, {{255, 0, 0}, {0, 0, 255, 0}, {16, 32, 48}}},
    };
    for (const Case& c : cases) {
        const PngRead read = ReadPng(c.Bytes, 61, 61 * 61);
        ASSERT_EQ(read.Status, PngStatus::Ok) << c.Name << ": " << read.Reason;
        EXPECT_EQ(read.Image.Indexed, c.Indexed) << c.Name;
        EXPECT_EQ(read.Image.Width, 3) << c.Name;
        EXPECT_EQ(Colours(read.Image), c.Shown) << c.Name;
    }
    // 16 bits a channel (stored linear by the simplified writer) come back as 8.
    const uint16_t deep[] = {65535, 0, 0};
    const PngRead read = ReadPng(Encode(PNG_FORMAT_LINEAR_RGB, 1, 1, deep), 61, 61 * 61);
    ASSERT_EQ(read.Status, PngStatus::Ok) << read.Reason;
    EXPECT_EQ(Colours(read.Image), (std::vector<Rgba8>{{255, 0, 0}}));
}

TEST(PngImage, SizesAreRefusedFromTheHeaderAndBrokenFilesSayWhy) {
    const uint8_t one[] = {7};
    const std::string small = Encode(PNG_FORMAT_GRAY, 1, 1, one);
    std::string wide = small;
    wide[16] = 0, wide[17] = 1, wide[18] = 0, wide[19] = 0;  // IHDR width 65536 (its CRC now wrong)
    std::vector<uint8_t> row(62, 0);
    struct Case {
        const char* Name;
        std::string Bytes;
        PngStatus Status;
        const char* Reason;
    };
    const Case cases[] = {
        {"62 wide", Encode(PNG_FORMAT_GRAY, 62, 1, row.data()), PngStatus::TooBig, "is 62 x 1 pixels"},
        {"not png", "GIF89a", PngStatus::NotPng, "is not a PNG image"},
        {"cut", small.substr(0, small.size() - 20), PngStatus::Bad, ""},
        {"bad crc", wide, PngStatus::Bad, ""},
    };
    for (const Case& c : cases) {
        const PngRead read = ReadPng(c.Bytes, 61, 61 * 61);
        EXPECT_EQ(read.Status, c.Status) << c.Name;
        EXPECT_FALSE(read.Reason.empty()) << c.Name;
        if (*c.Reason) {
            EXPECT_EQ(read.Reason, c.Reason) << c.Name;
        }
        EXPECT_EQ(read.Image.PixelCount(), 0u) << c.Name;
    }
    EXPECT_EQ(ReadPng(Encode(PNG_FORMAT_GRAY, 62, 1, row.data()), 62, 62).Status, PngStatus::Ok);
    EXPECT_EQ(ReadPng(Encode(PNG_FORMAT_GRAY, 62, 1, row.data()), 100, 61).Status, PngStatus::TooBig) << "pixel count";
}

TEST(ColourMatch, EverySixBitValueSurvivesTheDisplaysWidening) {
    for (int v = 0; v < 64; ++v) EXPECT_EQ(Narrow8(Widen6(static_cast<uint8_t>(v))), v) << v;
    // Halfway between two 6-bit steps rounds to the nearer one.
    EXPECT_EQ(Narrow8(2), 0);
    EXPECT_EQ(Narrow8(3), 1);
    EXPECT_EQ(Narrow8(254), 63);
}

PngImage Indexed(std::vector<Rgba8> palette, std::vector<uint8_t> indices) {
    PngImage image;
    image.Width = static_cast<int>(indices.size());
    image.Height = 1;
    image.Indexed = true;
    image.Palette = std::move(palette);
    image.Indices = std::move(indices);
    return image;
}

TEST(ColourMatch, OwnIndexWhereItAgreesElseTheLowestHoldingTheColour) {
    DacPalette palette{};
    palette[0] = palette[16] = {0, 0, 0};
    palette[5] = palette[9] = {63, 0, 0};
    palette[200] = {10, 20, 30};
    for (size_t i = 1; i < 256; ++i)
        if (i != 5 && i != 9 && i != 16 && i != 200) palette[i] = {1, 1, 1};
    // Entries 0..2 of the picture are black, red and a near 10, 20, 30 (rounded); entry 16 is
    // black as the palette's 16 is, so it keeps 16; entry 9 is red and keeps 9.
    std::vector<Rgba8> own(17, Rgba8{0, 0, 0});
    own[1] = {255, 0, 0};
    own[2] = {Widen6(10), static_cast<uint8_t>(Widen6(20) + 1), Widen6(30)};
    own[9] = {255, 0, 0};
    const ColourMatch m = MatchColours(Indexed(own, {0, 1, 2, 16, 9}), palette, false);
    EXPECT_EQ(m.Missing, 0);
    EXPECT_EQ(m.Pixels, (std::vector<uint8_t>{0, 5, 200, 16, 9}));

    PngImage rgb;
    rgb.Width = 3;
    rgb.Height = 1;
    rgb.Colours = {{0, 0, 0}, {255, 0, 0}, {255, 0, 0, 0}};
    EXPECT_EQ(MatchColours(rgb, palette, false).Pixels, (std::vector<uint8_t>{0, 5, 0})) << "lowest index; transparent 0";
}

TEST(ColourMatch, MissingColoursAreCountedOnceWithTheFirstPixelAndNearestFillsThem) {
    DacPalette palette{};  // all black but two entries
    palette[7] = {63, 63, 63};
    palette[8] = {63, 63, 63};
    palette[3] = {63, 0, 0};
    PngImage rgb;
    rgb.Width = 3;
    rgb.Height = 2;
    // Light grey twice, dark red once, black (there) and one transparent pixel of a missing colour.
    rgb.Colours = {{0, 0, 0}, {200, 200, 200}, {90, 0, 0}, {200, 200, 200}, {0, 0, 0}, {90, 0, 0, 0}};
    const ColourMatch exact = MatchColours(rgb, palette, false);
    EXPECT_EQ(exact.Missing, 2);
    EXPECT_EQ(exact.FirstMissing, (Rgba8{200, 200, 200}));
    EXPECT_EQ(exact.MissingX, 1);
    EXPECT_EQ(exact.MissingY, 0);
    const ColourMatch nearest = MatchColours(rgb, palette, true);
    EXPECT_EQ(nearest.Missing, 0);
    // Grey 200 is nearer white than black, the lower of the two whites; dark red 90 nearer black.
    EXPECT_EQ(nearest.Pixels, (std::vector<uint8_t>{0, 7, 0, 7, 0, 0}));
}

TEST(ColourMatch, APictureTakenWithItsOwnPaletteKeepsItsIndices) {
    const PngImage image = Indexed({{255, 0, 0}, {1, 2, 3, 0}, {0, 255, 0}}, {2, 1, 0, 2});
    EXPECT_EQ(OwnIndices(image), (std::vector<uint8_t>{2, 0, 0, 2})) << "the transparent entry is colour 0";
    EXPECT_EQ(OwnPalette(image), (std::vector<Rgb6>{{63, 0, 0}, {0, 0, 1}, {0, 63, 0}}));
}

}  // namespace
}  // namespace moxil
