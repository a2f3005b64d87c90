// Glyvane's screen: the magnified 8 x 8 grid with its cursor, the sample panel (the character in
// the system's text font, at actual size from EditFont, and its code), the step buttons and the
// status line over the menu bar.
#pragma once

namespace moxil {

// The fixed parts of the screen; the pointer is left hidden.
void DrawFontScreen();
// Makes code the character on the grid and redraws every view of it. The cursor stays.
void ShowGlyph(int code);
// Draws character code at actual size at pixel (8 x col, 8 x row): colour 1 for a set bit, 0 for
// a clear one.
void DrawGlyph(int code, int col, int row);
// Moves the grid cursor to (x, y); one step past an edge comes in at the opposite edge.
void MoveGridCursor(int x, int y);
// The status line: "FontFile: " and the name of the font file in hand.
void DrawFontStatus();

}  // namespace moxil
