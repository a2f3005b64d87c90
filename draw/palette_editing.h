// The colour side of Pixova's screen: the two-page palette bar and its picks, the page buttons,
// the red/green/blue panel of the left colour with its step buttons, and the palette commands.
#pragma once
#include <string>

namespace moxil {

// The 208 cells of the current page ("Page1" 254 down to 47, "Page2" 0 up to 207).
void DrawPaletteBar();
// A press on the page buttons: below y 185 "Page1", above it "Page2".
void PalettePageButtons();
// A press on the bar: the colour under the pointer becomes the left (button 1) or right
// (button 2) colour, with the marker moved to its cell. GridColour itself is taken as 180.
void PickFromBar();
// Form 1 redraws the three values of the left colour, any other form the whole panel.
void ColourValuePanel(int form);
// A press on a value button steps red, green or blue of the left colour by one, wrapping
// 63 <-> 0. Entry 0 is never changed here.
void ColourButtons();
// Reset, save or load the palette, by the pointer or by `command` ("reset", "save", "load").
void PaletteCommands(const std::string& first, const std::string& command);

}  // namespace moxil
