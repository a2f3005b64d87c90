// Glyvane's program-wide state. The edited font itself is Shared.EditFont, which the file dialog
// and the text routine read as well.
#pragma once
#include <cstdint>
#include <string>

#include "font/font_history.h"

namespace moxil {

struct FontEditorState {
    int16_t GlyphCode = 65;        // the character on the grid, 32..122
    int16_t GridX = 0, GridY = 0;  // the grid cursor, 0..7 each
    // The font file last loaded or saved, named on the status line; empty for a new font. It
    // stays with the font when the editor is left, so a later visit still names it.
    std::string FontFileName;
    // EditFont holds edits that no file has: set by every edit, cleared by a successful load or
    // save and by a new font.
    bool Unsaved = false;
    // The steps of Ctrl+Z and Ctrl+Y; they stay with the font.
    StepHistory History{FontHistoryLimits};
};

extern FontEditorState Glyphs;

void ResetFontEditor();

}  // namespace moxil
