// Pixova's tool panel and the fixed buttons beside it, in one table in hit order: the rectangle a
// press acts in, the box drawn pressed, the key that does the same, the picture drawn there and
// the tool chosen. The screen's drawing, the click dispatch and the key dispatch all read it.
#pragma once
#include <string>

#include "draw/tile_state.h"

namespace moxil {

// Every picture of the panel, the sheet arrows' too (with the screen).
void DrawToolPictures();
// The tool-panel pictures, every button unpressed; the sheet arrows are left alone. Hides the
// pointer and leaves it hidden.
void DrawToolIcons();
// The box of the button that chooses `tool`, drawn pressed.
void DrawToolPressed(PixovaTool tool);

// Whether `key` (upper case) is one of the panel's keys.
bool IsToolKey(const std::string& key);
// The first row, in hit order, under a pressed pointer or with `key` acts: it chooses its tool,
// shows its box pressed, then runs. False when no row acted.
bool PressToolPanel(const std::string& key);

}  // namespace moxil
