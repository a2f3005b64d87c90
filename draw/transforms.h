// Pixova's transforms of the whole tile: the two flips, Rotate (a mirror about the rising
// diagonal that exchanges width and height), Invert Colr, Pixelate, and the Melt Level box that
// sets how far Melt lets pixels slide.
#pragma once

namespace moxil {

// New pixel (i, j) = old pixel (width + 1 - i, j). Takes the undo snapshot.
void FlipHorizontal();
// New pixel (i, j) = old pixel (i, height + 1 - j). Takes the undo snapshot.
void FlipVertical();
// Width and height exchanged; new pixel (x, y) = old pixel (H + 1 - y, W + 1 - x) with W and H
// the new width and height. Applied twice it gives back the tile. Redraws the grid and the size
// labels. Takes the undo snapshot.
void RotateTile();
// Every pixel becomes 255 minus its colour. No undo snapshot.
void InvertColours();
// The tile in squares of PixelSize (at most 5) pixels, each the colour of its top-left pixel;
// back to the Pen. Takes the undo snapshot.
void Pixelate();
// The "Melting Intensity" box: the arrows move the mark between levels 1 and 5, Enter closes it.
void MeltLevelBox();

}  // namespace moxil
