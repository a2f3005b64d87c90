// Reading and inverting single pixels of the edited font.
#include "font/glyph_bits.h"

#include <cstdint>

#include "shell/shared.h"

namespace moxil {

size_t GlyphByte(int code, int y) { return static_cast<size_t>((code - FirstGlyph) * 8 + y); }

int GetGlyphBit(int code, int x, int y) { return Shared.EditFont[GlyphByte(code, y)] & (1 << x); }

void ToggleGlyphBit(int code, int x, int y) {
    uint8_t& row = Shared.EditFont[GlyphByte(code, y)];
    row = static_cast<uint8_t>(row ^ (1 << x));
}

}  // namespace moxil
