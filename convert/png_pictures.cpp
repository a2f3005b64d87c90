// PNG decoding from memory with libpng, under size limits set before any pixel is allocated.
#include "convert/png_pictures.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "convert/refusal.h"

namespace moxil::convert {
namespace {

constexpr const char* TileCountKey = "Tile count";

struct Source {
    const std::string& Bytes;
    size_t Position = 0;
    char Message[160] = "";
};

// No buffer libpng needs is larger than the file itself by more than its working room; a chunk
// whose stated length is far beyond the file fails here instead of taking the memory it claims.
void* Allocate(png_structp png, png_alloc_size_t size) {
    const auto* source = static_cast<const Source*>(png_get_mem_ptr(png));
    return size > source->Bytes.size() + (1u << 20) ? nullptr : std::malloc(size);
}

void Release(png_structp, png_voidp memory) { std::free(memory); }

void ReadBytes(png_structp png, png_bytep data, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->Bytes.size() - source->Position) png_error(png, "the file ends inside the image");
    std::memcpy(data, source->Bytes.data() + source->Position, length);
    source->Position += length;
}

// libpng's own message is kept for the refusal; the jump back ends the decode.
void OnError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->Message, sizeof source->Message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb);
    return text;
}

// Every colour an RGB image may use: the palette as displayed, the lowest index for each.
std::map<uint32_t, uint8_t> ColourIndex(const DacPalette& palette) {
    std::map<uint32_t, uint8_t> index;
    for (int i = 255; i >= 0; --i) {
        const Rgb6 c = palette[static_cast<size_t>(i)];
        index[(uint32_t{Widen6(c.R)} << 16) | (uint32_t{Widen6(c.G)} << 8) | Widen6(c.B)] = static_cast<uint8_t>(i);
    }
    return index;
}

int TileCountOf(png_structp png, png_infop info) {
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(texts[i].key, TileCountKey) == 0) return std::atoi(texts[i].text);
    return 0;
}

// What libpng hands over: one byte a pixel for indexed images, else three.
struct RawImage {
    png_uint_32 Width = 0, Height = 0;
    bool Indexed = false, TooLarge = false;
    int TileCount = 0;
    std::vector<uint8_t> Bytes;
    std::vector<png_bytep> Rows;
};

// The libpng part, with nothing on its stack that a jump back from libpng could leave unfinished;
// false (with the message in `source`) when libpng gives up.
bool DecodeRaw(Source& source, RawImage& image) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning, &source, Allocate,
                                               Release);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadBytes);
    png_set_user_limits(png, MaxPngSide, MaxPngSide);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    image.Width = png_get_image_width(png, info);
    image.Height = png_get_image_height(png, info);
    if (static_cast<long>(image.Width) * static_cast<long>(image.Height) > MaxPngPixels) {
        image.TooLarge = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    image.Indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    // Indices stay indices, one byte each; everything else becomes 8-bit RGB without alpha.
    if (image.Indexed) {
        png_set_packing(png);
    } else {
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != image.Width * (image.Indexed ? 1u : 3u)) png_error(png, "unexpected row layout");
    image.Bytes.resize(rowBytes * image.Height);
    image.Rows.resize(image.Height);
    for (png_uint_32 y = 0; y < image.Height; ++y) image.Rows[y] = image.Bytes.data() + y * rowBytes;
    png_read_image(png, image.Rows.data());
    png_read_end(png, info);
    image.TileCount = TileCountOf(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

PngPicture DecodePng(const std::string& bytes, const DacPalette& palette, const std::string& path) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        Refuse(path, "is not a PNG image");
    Source source{bytes};
    RawImage raw;
    if (!DecodeRaw(source, raw)) Refuse(path, std::string("is not a readable PNG image: ") + source.Message);
    if (raw.TooLarge) Refuse(path, "is larger than 16 million pixels");
    PngPicture result;
    result.TileCount = raw.TileCount;
    result.Image = Picture(static_cast<int>(raw.Width), static_cast<int>(raw.Height));
    if (raw.Indexed) {
        result.Image.Pixels = std::move(raw.Bytes);
        return result;
    }
    const std::map<uint32_t, uint8_t> index = ColourIndex(palette);
    for (size_t i = 0; i < result.Image.Pixels.size(); ++i) {
        const uint32_t rgb = (uint32_t{raw.Bytes[3 * i]} << 16) | (uint32_t{raw.Bytes[3 * i + 1]} << 8) | raw.Bytes[3 * i + 2];
        const auto found = index.find(rgb);
        if (found == index.end())
            Refuse(path, "pixel (" + std::to_string(i % raw.Width) + ", " + std::to_string(i / raw.Width) + ") has colour " +
                             Hex(rgb) + ", which is not in the palette");
        result.Image.Pixels[i] = found->second;
    }
    return result;
}

std::string EncodePng(const Picture& picture, const DacPalette& palette, int tileCount) {
    std::vector<PngText> texts;
    if (tileCount > 0) texts.push_back({TileCountKey, std::to_string(tileCount)});
    const std::vector<uint8_t> bytes = EncodeIndexedPng(picture.Width, picture.Height, picture.Pixels.data(), palette, texts);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace moxil::convert
