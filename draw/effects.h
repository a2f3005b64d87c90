// Pixova's whole-tile effects, the five buttons (and keys 5 to 9) that change every pixel at once:
// Smooth, Scatter, Texture, Noise and Melt. Each takes the undo snapshot first and hands the
// canvas back to the Pen when it is done.
#pragma once

namespace moxil {

// Every pixel one palette index up or down, the generator seeded from the clock at each pixel.
void NoiseTool();
// The tile filled with LeftColour and the indices one and two below and one above it.
void TextureTool();
// Every pixel off the outer ring takes the colour of a random neighbour.
void ScatterTool();
// Every pixel becomes the first palette colour within 4 on each channel of its neighbourhood's
// average, when there is one.
void SmoothTool();
// Columns of pixels slide down by random amounts of up to MeltLevel - 1 pixels.
void MeltTool();

}  // namespace moxil
