// Glyvane's side of the file dialog: what a font load redraws and how the file in hand is kept.
#pragma once

namespace moxil {

// Hands FileOp the font editor's hooks.
void RegisterFontFileOps();

}  // namespace moxil
