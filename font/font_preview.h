// The preview box: a typed line drawn with the edited font, plain or in one of the two ramps.
#pragma once

namespace moxil {

// Closes the drop-down it was chosen from, asks for a line and draws it from EditFont until a key
// is pressed; the screen under the box comes back. Esc in the entry draws nothing.
void PreviewFont();

}  // namespace moxil
