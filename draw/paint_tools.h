// The tools of a canvas stroke: the pen and, by CurrentTool, Drop, Fill and Erase.
#pragma once

namespace moxil {

// One go of the stroke while a button is down on the canvas: the pen, or the chosen tool.
void PaintStroke();
// Drop: the colour under the pointer becomes the left or right colour; back to the Pen.
void PickColour();
// Fill: the whole tile in the left or right colour.
void FillTile();
// Erase: a 2 x 2-cell brush in the right colour, drawn with the left button.
void EraseStroke();

// Back to the Pen after a one-shot tool: the tool buttons redrawn with the Pen pressed.
void ReturnToPen();

}  // namespace moxil
