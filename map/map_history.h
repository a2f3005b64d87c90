// Terrano's history: Ctrl+Z steps back one change of the map, Ctrl+Y and Ctrl+Shift+Z step
// forward again. A put, a fill, a block copy, a resize, a new map and a load are one step each;
// in paint mode every cell the cursor moves onto is one. The history lasts for the visit.
#pragma once
#include <string>

#include "shell/step_history.h"

namespace moxil {

// At least 256 of the largest steps (every cell of a 32,768-cell map changed) fit.
constexpr HistoryLimits MapHistoryLimits{1024, 20u << 20};

// The map shown once the editor has opened starts the history, and counts as saved.
void StartMapHistory();
// The history let go when the editor is left, as the map is.
void EndMapHistory();
// A pass of the main loop begins: a map unlike the last one handed in is a new step, and a map
// with nothing unsaved is the saved state.
void NoteMapChange();
// Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z: steps and returns true; any other key: false.
bool MapHistoryKey(const std::string& key);

}  // namespace moxil
