// The pixels of EditFont: pixel (x, y) of character code c is bit x of byte (c - 32) x 8 + y, bit
// 0 the leftmost pixel and row 0 the top. Codes 32..122 own bytes 0..727; the editor never
// touches the four bytes after them.
#pragma once
#include <cstddef>

namespace moxil {

constexpr int FirstGlyph = 32, LastGlyph = 122;

// The byte of EditFont that holds row y of character code.
size_t GlyphByte(int code, int y);
// Nonzero when pixel (x, y) of character code is set.
int GetGlyphBit(int code, int x, int y);
// Inverts pixel (x, y) of character code.
void ToggleGlyphBit(int code, int x, int y);

}  // namespace moxil
