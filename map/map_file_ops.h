// Terrano's side of the file dialog: the map FileOp writes, and what a loaded map replaces.
#pragma once

namespace moxil {

// Hands FileOp the map editor's map: "SM" writes every cell, "LM" takes the map read whole and
// starts the view at its top-left corner.
void RegisterMapFileOps();

}  // namespace moxil
