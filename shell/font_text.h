// Text drawn pixel by pixel from the suite's 732-byte bitmap font: one line at a pixel position,
// optionally centred, with an upward or downward colour ramp, or from the font being edited.
#pragma once
#include <cstdint>
#include <string>

namespace moxil {

// Draws `text` at (x, y) in `colour`. x = -1 centres the line on the screen. Unless EntryMode is
// "FontPre", a leading "|" draws from EditFont, and a following "+" or "-" ramps the rows through
// the eight shades below `colour`. Writes back: x ends after the last character, colour drops by
// 8 when a ramp was used, and the prefix characters are removed from `text`.
void Font(std::string& text, int16_t& x, int16_t& y, int16_t& colour);
// The same for callers that keep their own values: the write-backs go to copies.
void Font(const std::string& text, int x, int y, int colour);

// `text` cut to its last `chars` characters behind "..." when it is longer: a path shortened this
// way keeps its end, where the file's name is. Characters advance 6 pixels, so a row of n pixels
// from its first character holds (n - 8) / 6 + 1 of them.
std::string KeepEnd(const std::string& text, size_t chars);

// Reads a font file into FontData. A missing file is not an error and leaves FontData as it was;
// a file shorter than 732 bytes fills the glyph bytes it holds and blanks the rest.
void LoadFont(const std::string& name);

}  // namespace moxil
