// PNG decoding from memory on libpng, under size limits checked before any pixel is allocated.
// Indexed images come out as their indices and palette; every other kind as 8-bit RGBA.
#include "formats/png_image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace moxil {
namespace {

struct Source {
    std::string_view Bytes;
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

// libpng's own message is kept for the reason; the jump back ends the decode.
void OnError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->Message, sizeof source->Message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

int TileCountOf(png_structp png, png_infop info) {
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(texts[i].key, PngTileCountKey) == 0) return std::atoi(texts[i].text);
    return 0;
}

// The indexed image's palette with the alpha its tRNS chunk gives the first entries.
std::vector<Rgba8> PaletteOf(png_structp png, png_infop info) {
    png_colorp plte = nullptr;
    int count = 0;
    std::vector<Rgba8> palette;
    if (png_get_PLTE(png, info, &plte, &count) == 0) return palette;
    for (int i = 0; i < count; ++i) palette.push_back({plte[i].red, plte[i].green, plte[i].blue, 255});
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0 && alpha)
        for (int i = 0; i < alphaCount && i < count; ++i) palette[static_cast<size_t>(i)].A = alpha[i];
    return palette;
}

// The rows libpng fills, kept outside the function it may jump out of.
struct Rows {
    std::vector<uint8_t> Bytes;
    std::vector<png_bytep> Starts;
};

// The libpng part, with nothing on its stack that a jump back from libpng could leave
// unfinished. False (with the message in `source`) when libpng gives up.
bool Decode(Source& source, int maxSide, long maxPixels, PngRead& read, Rows& rows) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning, &source, Allocate,
                                               Release);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadBytes);
    // libpng's own limit stays far above ours, so that a picture too big for the caller is told
    // by its size rather than by libpng's message.
    png_set_user_limits(png, 1u << 16, 1u << 16);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    PngImage& image = read.Image;
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width > static_cast<png_uint_32>(maxSide) || height > static_cast<png_uint_32>(maxSide) ||
        static_cast<long>(width) * static_cast<long>(height) > maxPixels) {
        read.Status = PngStatus::TooBig;
        std::snprintf(source.Message, sizeof source.Message, "is %u x %u pixels", width, height);
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    image.Width = static_cast<int>(width);
    image.Height = static_cast<int>(height);
    image.Indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (image.Indexed) {
        image.Palette = PaletteOf(png, info);
        png_set_packing(png);
    } else {
        png_set_strip_16(png);
        png_set_expand(png);  // grey of 1, 2 or 4 bits to 8, a tRNS colour to alpha
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t pixelBytes = image.Indexed ? 1 : 4;
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != width * pixelBytes) png_error(png, "unexpected row layout");
    rows.Bytes.resize(rowBytes * height);
    rows.Starts.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows.Starts[y] = rows.Bytes.data() + y * rowBytes;
    png_read_image(png, rows.Starts.data());
    png_read_end(png, info);
    image.TileCount = TileCountOf(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    const std::vector<uint8_t>& bytes = rows.Bytes;
    if (image.Indexed) {
        image.Indices = std::move(rows.Bytes);
    } else {
        image.Colours.resize(image.PixelCount());
        for (size_t i = 0; i < image.Colours.size(); ++i)
            image.Colours[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    }
    read.Status = PngStatus::Ok;
    return true;
}

// An index past the palette names no colour; such a file is broken, whatever libpng let through.
bool IndicesInPalette(const PngImage& image, std::string& reason) {
    for (size_t i = 0; i < image.Indices.size(); ++i)
        if (image.Indices[i] >= image.Palette.size()) {
            reason = "pixel (" + std::to_string(i % static_cast<size_t>(image.Width)) + ", " +
                     std::to_string(i / static_cast<size_t>(image.Width)) + ") has index " +
                     std::to_string(image.Indices[i]) + ", past its palette of " +
                     std::to_string(image.Palette.size()) + " colours";
            return false;
        }
    return true;
}

}  // namespace

bool HasPngSignature(std::string_view bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

PngRead ReadPng(std::string_view bytes, int maxSide, long maxPixels) {
    PngRead read;
    if (!HasPngSignature(bytes)) {
        read.Status = PngStatus::NotPng;
        read.Reason = "is not a PNG image";
        return read;
    }
    Source source{bytes};
    Rows rows;
    if (!Decode(source, maxSide, maxPixels, read, rows)) {
        read = PngRead{};
        read.Status = PngStatus::Bad;
        read.Reason = source.Message;
        return read;
    }
    if (read.Status == PngStatus::TooBig) {
        read.Image = PngImage{};
        read.Reason = source.Message;
        return read;
    }
    if (read.Image.Indexed && !IndicesInPalette(read.Image, read.Reason)) {
        read.Image = PngImage{};
        read.Status = PngStatus::Bad;
    }
    return read;
}

}  // namespace moxil
