// Glyvane's history: Ctrl+Z steps back one change of the font, Ctrl+Y and Ctrl+Shift+Z step
// forward again, each showing the character the step changed. A toggled bit, a new font and a
// loaded font are one step each; the history lasts as long as the font does, from one visit to
// the next.
#pragma once
#include <string>

#include "shell/step_history.h"

namespace moxil {

// At least 256 of the largest steps (every byte of the font changed) fit.
constexpr HistoryLimits FontHistoryLimits{1024, 1u << 20};

// The font in hand starts the history the first time the editor opens; later visits go on with it.
void StartFontHistory();
// A pass of the main loop begins: a font unlike the last one handed in is a new step, and a font
// with nothing unsaved is the saved state.
void NoteFontChange();
// Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z: steps and returns true; any other key: false.
bool FontHistoryKey(const std::string& key);

}  // namespace moxil
