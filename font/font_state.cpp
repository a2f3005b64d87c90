// The one instance of Glyvane's state.
#include "font/font_state.h"

namespace moxil {

FontEditorState Glyphs;

void ResetFontEditor() { Glyphs = FontEditorState{}; }

}  // namespace moxil
