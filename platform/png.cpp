// Indexed PNG output on libpng: encoded in memory, then written out in one piece through the
// suite's whole-file save.
#include "platform/png.h"

#include <png.h>

#include "platform/files.h"

namespace moxil {
namespace {

// Converts palette indices to PNG bytes and saves them only once encoding has succeeded.
// EncodeIndexedPng prepares the colour and text tables, Encode drives libpng over them, and libpng
// hands its output to AppendBytes, which grows the caller's vector. Tables and vector belong to
// EncodeIndexedPng, so they outlive an error jump inside Encode and are destroyed normally. An
// empty vector carries failure up to WriteIndexedPng.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Must be supplied: given a null flush function, libpng may use its default, which treats the io
// pointer as a FILE*.
void NoFlush(png_structp) {}

// The libpng part, with nothing on its stack that a jump back from libpng could leave unfinished.
bool Encode(std::vector<uint8_t>& out, int width, int height, const uint8_t* pixels, const png_color* plte,
            png_text* texts, int textCount) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in any call below resumes here with setjmp nonzero, so this one branch frees
    // both handles for every failure.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, plte, 256);
    if (textCount > 0) png_set_text(png, info, texts, textCount);
    png_write_info(png, info);
    // One byte per pixel without padding: at width 320, row 2 starts at byte 640.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeIndexedPng(int width, int height, const uint8_t* pixels, const DacPalette& palette,
                                      const std::vector<PngText>& texts) {
    std::array<png_color, 256> plte{};
    // Full 6-bit intensity reaches full 8-bit: 63 gives 252 | 3 = 255.
    for (size_t i = 0; i < plte.size(); ++i)
        plte[i] = {Widen6(palette[i].R), Widen6(palette[i].G), Widen6(palette[i].B)};
    std::vector<png_text> chunks(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        // Borrowed pointers: texts must stay unchanged until Encode returns.
        chunks[i].key = const_cast<png_charp>(texts[i].Key.c_str());
        chunks[i].text = const_cast<png_charp>(texts[i].Text.c_str());
    }
    std::vector<uint8_t> out;
    // Drops any bytes appended before the failure.
    if (!Encode(out, width, height, pixels, plte.data(), chunks.data(), static_cast<int>(chunks.size()))) return {};
    return out;
}

std::optional<FileFailure> WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                                           const DacPalette& palette) {
    const std::vector<uint8_t> bytes = EncodeIndexedPng(width, height, pixels, palette);
    if (bytes.empty()) return FileFailure{RunError::IllegalFunctionCall};
    return SaveWholeFile(path, bytes);
}

}  // namespace moxil
