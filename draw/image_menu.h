// Pixova's Image menu: the transforms of the whole tile (Flip H., Flip V., Rotate), Create Mask,
// Invert Colr, the Melt Level box and Pixelate.
#pragma once

namespace moxil {

// The Image drop-down; runs the item clicked once the menu has closed. A click on a separator
// line, or the pointer leaving the menu, runs nothing.
void ImageMenu();

}  // namespace moxil
