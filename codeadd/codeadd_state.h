// What the code generator keeps for the whole run: where the Wallpaper box drew its "*" last.
#pragma once
#include <cstdint>

namespace moxil {

struct CodeAddState {
    // The screen position of the last "*" mark; the top-left corner until a preset is chosen.
    int16_t WallpaperMarkX = 0, WallpaperMarkY = 0;
};
extern CodeAddState CodeAdd;

// Back to the start of a run.
void ResetCodeGenerator();

}  // namespace moxil
