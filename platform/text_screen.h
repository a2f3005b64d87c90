// The text side of the machine: the system's own 8x8 font, text at a text row and column (which
// also works on the graphics screen), and the text screen that fatal messages are shown on.
#pragma once
#include <cstdint>
#include <string>

namespace moxil {

constexpr int TextColumns = 40, TextRows = 25;

// Eight rows of the system font's glyph for a code 32..126 (bit 7 is the leftmost pixel);
// other codes give a blank glyph.
const uint8_t* SystemGlyph(int code);

// Text at row r, column c (1-based): the cell at ((c - 1) x 8, (r - 1) x 8), colour 15 on 0.
void PrintAt(int row, int column, const std::string& text);
// Prints at the text cursor and moves it to the start of the next line, wrapping long text.
void PrintLine(const std::string& text);

// Switches to the text screen (cleared, text colours, cursor home) or back to the graphics
// screen (cleared, the adapter's switch-on palette).
void SetTextScreen();
void SetGraphicsScreen();
bool InTextMode();

// Ends the run with a message on the text screen (below `blankLines` empty lines): shown in the
// window, written to stderr, exit status non-zero.
[[noreturn]] void FatalText(const std::string& message, int blankLines = 0);
// Ends the run normally (status 0): the credits' last key, the window closed.
[[noreturn]] void EndProgram();

}  // namespace moxil
