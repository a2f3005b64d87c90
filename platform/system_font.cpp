// Placeholder glyphs until the system font lands.
#include "platform/text_screen.h"

namespace moxil {
const uint8_t* SystemGlyph(int) {
    static const uint8_t blank[8] = {0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0};
    return blank;
}
}  // namespace moxil
