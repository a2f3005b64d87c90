// Pixova's colour commands on the whole tile: Lighten and Darken, which move every colour of the
// interface palette's shade ramps one shade along its ramp, and Replace, which turns every pixel
// of one clicked colour into a second clicked colour.
#pragma once

namespace moxil {

// By CurrentTool, "Lighten" or "Darken". No undo snapshot; CurrentTool is kept.
void LightenDarken();
// Two clicks anywhere between x 35 and 300: the colour to replace, then the colour it becomes.
// Takes the undo snapshot; back to the Pen.
void ReplaceColour();

}  // namespace moxil
