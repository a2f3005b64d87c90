// Terrano's side of the file dialog: the map FileOp writes, and what a loaded map replaces.
#pragma once

namespace moxil {

// Hands FileOp the map editor's map: "SM" writes every cell; "LM" takes the map read whole,
// starts the view at its top-left corner with the cursor kept in its place on the screen (pulled
// onto the map when the map is smaller) and redraws the view. The file's name is kept for the
// status line.
void RegisterMapFileOps();

}  // namespace moxil
