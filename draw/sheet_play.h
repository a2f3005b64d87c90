// Playing a tile set's run of images in the preview, to see a walk cycle move.
#pragma once

namespace moxil {

constexpr int StartRate = 8, SlowestRate = 2, FastestRate = 30;  // images a second

// Ctrl+P with a tile set loaded: the images from the one shown up to the first blank one (every
// pixel colour 0) or the set's last, over and over in the preview, StartRate a second. "+" and
// "-" change the rate by one, shown in the status line; any other key or a click ends it (the
// click is let go first) with the preview and the status line as they were. Without a tile set
// it does nothing.
void PlaySheet();

}  // namespace moxil
