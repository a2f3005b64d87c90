// Fonts: the suite's 732-byte .qbf through its own reader and writer, PSF (the console font
// format; version 2 written, 1 and 2 read) and BDF (the X11 bitmap format), 8 x 8. Codes 32..122
// carry the glyphs; the .qbf's last four bytes are the top four rows of code 123, and travel as
// that glyph, so a round trip keeps them.
#pragma once
#include <string>

#include "formats/block_files.h"

namespace moxil::convert {

FontBitmap ReadSuiteFont(const std::string& path);
void WriteSuiteFont(const std::string& path, const FontBitmap& font);

std::string PsfBytes(const FontBitmap& font);
FontBitmap ParsePsf(const std::string& bytes, const std::string& path);
// `name` becomes the font's name in its FONT line.
std::string BdfText(const FontBitmap& font, const std::string& name);
FontBitmap ParseBdf(const std::string& text, const std::string& path);

}  // namespace moxil::convert
