// Drawing Glyvane's screen. Grid cell (j, i) is the square (11j + 13, 11i + 26)-(11j + 20,
// 11i + 33); the cursor's outline runs in the one-pixel gap between that square and the grid
// lines, so redrawing cells or lines never touches it.
#include "font/font_screen.h"

#include <string>

#include "font/font_state.h"
#include "font/glyph_bits.h"
#include "platform/screen.h"
#include "platform/text_screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/title_lines.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr int CursorColour = 4, LabelColour = 192, SampleFrame = 16;

void DrawGridFrame() {
    BoxFill(11, 24, 99, 112, 0);
    for (int c = 1; c <= 8; ++c)
        for (int r = 0; r <= 7; ++r) Box(11 * c, 11 * r + 24, 11 * c + 11, 11 * r + 35, 20);
    DrawBox(7, 20, 103, 116, 2);
    DrawBox(9, 22, 101, 114, 1);
    Box(8, 21, 102, 115, FaceColour);
}

void DrawSamplePanel() {
    DrawBox(160, 20, 250, 120, 0);
    DrawBox(162, 22, 248, 118, 1);
    Font("Normal Font: ", 170, 25, LabelColour);
    Font("Your Font:", 170, 55, LabelColour);
    Font("ASCII Code:", 170, 85, LabelColour);
    Box(175, 40, 182, 47, SampleFrame);
    DrawBox(174, 39, 184, 48, 2);
    Box(175, 64, 182, 71, SampleFrame);
    DrawBox(174, 63, 184, 72, 2);
    BoxFill(174, 96, 199, 103, SampleFrame);
    DrawBox(173, 95, 200, 104, 2);
}

void DrawStepButtons() {
    DrawBox(33, 121, 44, 131, 0);
    Font("<", 36, 123, 1);
    DrawBox(66, 121, 77, 131, 0);
    Font(">", 69, 123, 1);
}

void CursorOutline(int x, int y, int colour) { Box(11 * x + 12, 11 * y + 25, 11 * x + 21, 11 * y + 34, colour); }

}  // namespace

void DrawFontScreen() {
    MouseDriver(2);
    DrawDesktop(2);
    DrawFontStatus();
    DrawGridFrame();
    DrawSamplePanel();
    DrawStepButtons();
}

void DrawFontStatus() { DrawFontTitle(Glyphs.FontFileName); }

void ShowGlyph(int code) {
    MouseDriver(2);
    Glyphs.GlyphCode = static_cast<int16_t>(code);
    for (int i = 0; i <= 7; ++i)
        for (int j = 0; j <= 7; ++j)
            BoxFill(11 * j + 13, 11 * i + 26, 11 * j + 20, 11 * i + 33, GetGlyphBit(code, j, i) ? 1 : 0);
    // The system font's cell is cleared first, then the character; the code likewise over three
    // blanks, so a shorter number leaves no digit behind.
    PrintAt(6, 23, " ");
    PrintAt(6, 23, std::string(1, static_cast<char>(code)));
    PrintAt(13, 23, "   ");
    PrintAt(13, 23, std::to_string(code));
    DrawGlyph(code, 22, 8);
    MouseDriver(1);
}

void DrawGlyph(int code, int col, int row) {
    for (int y = 0; y <= 7; ++y)
        for (int x = 0; x <= 7; ++x) PSet(8 * col + x, 8 * row + y, GetGlyphBit(code, x, y) ? 1 : 0);
}

void MoveGridCursor(int x, int y) {
    if (x < 0) x = 7;
    if (y < 0) y = 7;
    if (x > 7) x = 0;
    if (y > 7) y = 0;
    MouseDriver(2);
    CursorOutline(Glyphs.GridX, Glyphs.GridY, 0);
    Glyphs.GridX = static_cast<int16_t>(x);
    Glyphs.GridY = static_cast<int16_t>(y);
    CursorOutline(x, y, CursorColour);
    MouseDriver(1);
}

}  // namespace moxil
