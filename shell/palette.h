// The display palette and its copy PalArray: loading palette files in the three forms the suite
// meets, and fading the screen to black and back up to PalArray.
#pragma once
#include <string>

namespace moxil {

// Reads a palette file (ReadPaletteFile tells its forms), unless StatusFlag is set. A block-save
// palette sets the display only, PalArray is left alone; the word and text forms set PalArray and
// the display. A read that fails (the error box has been shown) ends the load; the entry it was
// reading is not written.
void LoadPal(const std::string& name);

// The display palette saved in the suite's text form; false (after the error) when it failed.
bool SaveDisplayPalette(const std::string& name);

// "out" darkens the display to black, "in" brings it up to PalArray, "in&out" does both (any
// case). 64 steps, entry 255 never touched; speed 1..5 sets the pause after each step (0.5,
// 0.25, 0.05, 0.0005, 0 seconds), any other speed one second. Other modes do nothing.
void Fade(const std::string& mode, int speed);

}  // namespace moxil
