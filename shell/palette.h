// The display palette and its copy PalArray: loading palette files in the three forms the suite
// meets, and fading the screen to black and back up to PalArray.
#pragma once
#include <string>

namespace moxil {

// Reads a palette file, unless StatusFlag is set. The form is told by the file itself:
// - first byte 253: a block-save file whose data holds four bytes an entry (red, green, blue,
//   unused); it sets the display only, PalArray is left alone;
// - exactly 1,536 bytes: 256 x 3 little-endian 16-bit values, into PalArray and the display;
// - otherwise text, one "r,g,b" line an entry, entry 255 first: a short file fills only the top
//   entries. A text file of more than 256 entries stops after entry 0.
// A read that fails (the error box has been shown) ends the load; the entry it was reading is
// not written.
void LoadPal(const std::string& name);

// "out" darkens the display to black, "in" brings it up to PalArray, "in&out" does both (any
// case). 64 steps, entry 255 never touched; speed 1..5 sets the pause after each step (0.5,
// 0.25, 0.05, 0.0005, 0 seconds), any other speed one second. Other modes do nothing.
void Fade(const std::string& mode, int speed);

}  // namespace moxil
