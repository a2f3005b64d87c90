// The two-click shapes: Box and BoxFill, Line and Line2, Circle and CircleFill. Each takes two
// points on the canvas, draws on the preview and goes back to the Pen.
#pragma once

namespace moxil {

void BoxTool();     // "Box" outline or "BoxFill", by CurrentTool
void LineTool();    // "Line", or "Line2" with a side line on each hand
void CircleTool();  // "Circle" or "CircleFill", through the staging area

// The colour of Line2's side lines for a given left colour: two entries on, wrapped into the
// palette, and never the grid's own colour.
int SideLineColour(int leftColour);

}  // namespace moxil
