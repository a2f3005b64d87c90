// Pixova's history: Ctrl+Z steps back one change of the tile, Ctrl+Y and Ctrl+Shift+Z step
// forward again. The main loop hands the tile in at the top of every pass, so whatever a command
// drew in between is one step, and a command that drew nothing is none. It works beside the Edit
// menu's Undo, whose one snapshot it never touches.
#pragma once
#include <string>

#include "shell/step_history.h"

namespace moxil {

// At least 256 of the largest steps (a 61 x 61 tile and a 61 x 61 other page) fit.
constexpr HistoryLimits TileHistoryLimits{1024, 3u << 20};

// The tile shown on entry starts the history, and counts as saved.
void StartTileHistory();
// The history let go when the editor is left, as the tile is.
void EndTileHistory();
// A pass of the main loop begins: a tile unlike the last one handed in is a new step.
void NoteTileChange();
// A load or save has made the tile the file's: the state at the end of this pass is the saved one.
void NoteTileOnDisk();
// Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z: steps and returns true; any other key: false.
bool TileHistoryKey(const std::string& key);

}  // namespace moxil
