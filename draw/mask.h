// Create Mask: a block-save file beside the tile that holds 255 where the tile has colour 0 and 0
// everywhere else, for drawing the tile over a background with AND and XOR.
#pragma once

namespace moxil {

// Writes the mask of the tile as the last chosen file name with ".msk" for its last four
// characters (hero.til gives hero.msk). The tile does not change. With no name chosen yet there
// is nothing to name the file after and nothing is written.
void CreateMask();

}  // namespace moxil
