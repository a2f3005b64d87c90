// The Utility menu's six items: five append a ready-made BASIC routine to a .bas file the user
// picks, the sixth recolours the desktop's wallpaper tile. Every way out redraws the desktop.
#pragma once
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "shell/shared.h"

namespace moxil {

// kind: "Sprite", "Font", "Map", "Pal", "Fade" or "Wallpaper". Called over the open Utility
// drop-down, which it closes first.
void CodeGenerator(const std::string& kind);

// Checks a chosen target and, when it takes text, opens it in `target` for appending and writes
// the test line. Returns 1 when it was refused: a BASIC source saved in binary form (first byte
// 0xFC; the "Sorry" box is shown) or a file that cannot be opened (the error box is shown). The
// file is then untouched.
int CheckTargetFile(const std::string& name, BasicFile& target);

// Runs a file step with the error box in place of the fatal message that the main screen keeps in
// force, so a failing step shows the box and the generator goes on. True when no error was raised.
template <typename Step>
bool WithoutFatalErrors(Step step) {
    const std::string kept = Shared.ErrorCode;
    Shared.ErrorCode = "NoWrite";
    const unsigned long errors = ErrorCount();
    step();
    Shared.ErrorCode = kept;
    return ErrorCount() == errors;
}

// The panel both boxes start from: entry mode "Sourcer", the pointer hidden, a raised panel over
// (50, 50)-(255, 150) with a sunken frame inside.
void DrawGeneratorPanel();

// The Wallpaper item's box, after the opening: a left click on one of ten presets recolours
// BgTile and saves it as bgtile.til in the start directory; Esc changes nothing.
void ChooseWallpaper();

}  // namespace moxil
