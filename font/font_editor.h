// Glyvane, the font editor: entered from the main screen's Window menu.
#pragma once

namespace moxil {

// Runs the editor until the user leaves it (Esc, a release off the "Font" title, or Exit Font).
// Called with the palette faded out. The edited font and the name of its file stay for the next
// visit; each visit starts on character 65 with the cursor at the top-left cell.
void FontEditor();

}  // namespace moxil
