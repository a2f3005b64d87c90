// The one load and save dialog of the editors: FileOp closes the calling menu, lets the user pick
// or type a name in the directory browser, then reads or writes the file and redraws what changed
// on the editor's screen. It also owns how a tile file is loaded in each of its four forms.
#pragma once
#include <string>

#include "files/read_status.h"

namespace moxil {

// Runs one operation to its end. The first two characters (any case) name it: "LP"/"SP" palette,
// "LF"/"SF" EditFont, "LM"/"SM" map, "LT"/"ST" tile. A code ending in "|" comes from a key, with
// no drop-down open to close. A cancelled or failed load changes nothing; a failed save keeps
// the old file and shows the error box. The pointer is shown on every way out.
void FileOp(const std::string& code);

// Loads a block-save tile into TileBuffer and measures it: drawn on a surround of colour 255
// below the preview, its width runs along its first row and its height down its first column to
// the first pixel of 255. An image too large for the surround (wider than 79 or taller than 74) is
// measured from its own width and height words. Ok sets TileWidth and TileHeight; TooBig (above
// 61 on a side, no error raised) and Failed (after the error box) leave everything as it was.
ReadStatus ProbeTileSize(const std::string& name);

// Reads a tile set into SheetImages behind a "Loading..." box and shows its image 1. TooBig
// shows the size message; the tile on screen stays as it was unless the set was read whole.
ReadStatus LoadSheet(const std::string& name);

// The tile editor's status line with `text`, and the title line over an editor's menu bar.
void DrawStatusLine(const std::string& text);
void DrawTitleLine(const std::string& text);

// The current directory joined with a file name by the native separator.
std::string PathInCurrentDirectory(const std::string& name);

}  // namespace moxil
