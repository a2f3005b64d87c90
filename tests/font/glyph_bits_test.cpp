// Where each pixel of a glyph lives in the font's bytes, and that inverting pixels touches
// nothing else.
#include <gtest/gtest.h>

#include "font/glyph_bits.h"
#include "shell/shared.h"

namespace moxil {
namespace {

TEST(GlyphBits, EachPixelIsOneBitOfOneByte) {
    struct BitCase {
        int Code, X, Y;
        size_t Byte;
        int Bit;
    };
    // Codes count from 32, with eight bytes to a glyph and one byte to a row, and x is the bit
    // number from the lowest: code 65 at (3, 5) is byte (65 - 32) * 8 + 5 = 269, bit 3.
    constexpr BitCase cases[] = {
        {32, 0, 0, 0, 0},     {32, 7, 0, 0, 7},     {32, 0, 7, 7, 0},     {32, 7, 7, 7, 7},
        {65, 0, 0, 264, 0},   {65, 3, 5, 269, 3},   {122, 0, 0, 720, 0},  {122, 7, 0, 720, 7},
        {122, 0, 7, 727, 0},  {122, 7, 7, 727, 7},  {33, 1, 0, 8, 1},     {100, 6, 2, 546, 6},
    };
    for (auto [code, x, y, byte, bit] : cases) {
        SCOPED_TRACE("code " + std::to_string(code) + " at " + std::to_string(x) + ", " + std::to_string(y));
        ResetShared();
        EXPECT_EQ(GlyphByte(code, y), byte);
        EXPECT_EQ(GetGlyphBit(code, x, y), 0);
        ToggleGlyphBit(code, x, y);
        // Comparing the whole font, not just the expected byte, catches a toggle that also touches
        // a neighbour.
        for (size_t i = 0; i < FontBytes; ++i)
            ASSERT_EQ(Shared.EditFont[i], i == byte ? 1 << bit : 0) << "byte " << i;
        EXPECT_NE(GetGlyphBit(code, x, y), 0);
        ToggleGlyphBit(code, x, y);
        EXPECT_EQ(Shared.EditFont[byte], 0);
    }
}

TEST(GlyphBits, EveryPixelOfEveryGlyphLeavesTheLastFourBytesAlone) {
    ResetShared();
    // The glyphs fill 91 * 8 = 728 bytes; the bytes after them get marks, 0x78 for byte 728, so
    // that a stray toggle shows.
    for (size_t i = 728; i < FontBytes; ++i) Shared.EditFont[i] = static_cast<uint8_t>(0xA0 + i);
    for (int code = FirstGlyph; code <= LastGlyph; ++code)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) ToggleGlyphBit(code, x, y);
    // 255 means each of the row's eight pixels was toggled.
    for (size_t i = 0; i < 728; ++i) ASSERT_EQ(Shared.EditFont[i], 255) << "byte " << i;
    for (size_t i = 728; i < FontBytes; ++i) EXPECT_EQ(Shared.EditFont[i], static_cast<uint8_t>(0xA0 + i));
}

}  // namespace
}  // namespace moxil
