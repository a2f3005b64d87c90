// Glyvane's program-wide state.
#pragma once
#include <cstdint>

namespace moxil {

struct FontEditorState {
    int16_t GlyphCode = 65;     // the character on the grid
    int16_t GridX = 0, GridY = 0;  // the grid cursor
};

extern FontEditorState Glyphs;

void ResetFontEditor();

}  // namespace moxil
