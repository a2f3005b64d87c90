// The contact sheet: every asset on one page, drawn with the interface's own font and boxes.
#include <cctype>
#include <string>

#include "assets/generator/assets.h"

namespace moxil::assets {
namespace {

// Draws a 480 by 540 picture of palette indexes showing a workspace's font, palette, tool panel,
// wallpaper, tiles and map. The small helpers paint straight into the Picture they are given, so
// call order matters: a later call covers an earlier one, and each box has to be drawn before the
// text that sits on it. The tool panel is first composed on its own 320 by 200 picture in screen
// coordinates, and one part of that is then copied to the sheet. Box and fill corners are
// inclusive at both ends.
void Fill(Picture& p, int x1, int y1, int x2, int y2, int c) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) p.Set(x, y, c);
}

// The widgets' bevelled box: raised (face and light top-left) or sunken (frame only).
void Box(Picture& p, int x1, int y1, int x2, int y2, bool raised) {
    // A sunken box has no face, so whatever was drawn inside it before stays visible.
    if (raised) Fill(p, x1, y1, x2, y2, 24);
    int tl = raised ? 27 : 21, br = raised ? 21 : 27;
    for (int x = x1; x <= x2; ++x) p.Set(x, y1, tl);
    for (int y = y1; y <= y2; ++y) p.Set(x1, y, tl);
    // The right and bottom edges come last, so the top-right and bottom-left corners take br, not
    // tl.
    for (int y = y1; y <= y2; ++y) p.Set(x2, y, br);
    for (int x = x1; x <= x2; ++x) p.Set(x, y2, br);
}

void Text(Picture& p, const FontBytes& font, const std::string& text, int x, int y, int colour, int advance = 6) {
    for (char ch : text) {
        // Going through unsigned char keeps codes above 127 from turning negative where char is
        // signed.
        int c = static_cast<unsigned char>(ch);
        // Other codes draw nothing but still take up their advance. A glyph is eight bytes from (c
        // - 32) * 8, so 'A' (65) starts at byte 264, and bit 0 of each byte is the leftmost pixel.
        if (c >= 32 && c <= 122)
            for (int r = 0; r < 8; ++r)
                for (int b = 0; b < 8; ++b)
                    if (font[static_cast<size_t>(c - 32) * 8 + r] & (1 << b)) p.Set(x + b, y + r, colour);
        x += advance;
    }
}

// Text with the font's "+" (rows C-1 down to C-8) or "-" (rows C-8 up to C-1) shading.
void RampText(Picture& p, const FontBytes& font, const std::string& text, int x, int y, int colour, bool up) {
    // With colour 251 and up set, row 0 is drawn in 250 and row 7 in 243; with up clear the order
    // is reversed.
    for (char ch : text) {
        // The text must hold only codes 32..122, as c goes straight into the font index here.
        int c = static_cast<unsigned char>(ch);
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (font[static_cast<size_t>(c - 32) * 8 + r] & (1 << b))
                    p.Set(x + b, y + r, colour - 8 + (up ? 7 - r : r));
        x += 6;
    }
}

void Blit(Picture& dst, const Picture& src, int x, int y, int sx = 0, int sy = 0, int w = -1, int h = -1) {
    // The default takes the full source width without subtracting sx, so a caller that passes an
    // offset passes the size too.
    if (w < 0) w = src.Width;
    if (h < 0) h = src.Height;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int c = src.At(sx + i, sy + j);
            if (c != Transparent) dst.Set(x + i, y + j, c);
        }
}

}  // namespace

Picture ContactSheet(const Workspace& ws) {
    const FontBytes& f = ws.Font;
    Picture sheet(480, 540, 23);
    Box(sheet, 0, 0, 479, 10, true);
    Text(sheet, f, "Moxil interface assets", 5, 2, 227);

    // The font: every code at a wide pitch, then running text at the real 6-pixel advance.
    Box(sheet, 4, 14, 265, 160, true);
    for (int c = 32; c <= 122; ++c) {
        // The codes go 32 to a row: 122 gives i = 90, which is column 26 of row 2, at x 218 and y
        // 38.
        int i = c - 32;
        Text(sheet, f, std::string(1, static_cast<char>(c)), 10 + (i % 32) * 8, 18 + (i / 32) * 10, 16);
    }
    const std::pair<int, const char*> samples[] = {
        {1, "1 Reset Palette? Yes No"}, {4, "4 x-16 y-16 Red:"},
        {5, "5 Color: 243"},                   {251, "251 +No Tiles Found"},
        {226, "226 This code will load"}, {248, "248 SUB LoadMap (Map$)"},
        {124, "124 Press any key"}, {239, "239 tiles  docs  .."},
        {128, "128 C:\\MOXIL\\WORK"},            {192, "192 Glyvane 0123456789"},
        {238, "238 Green: 142 Cyan"},        {210, "210 Yellow 190 Wood"},
    };
    int row = 0;
    // Twelve samples 9 pixels apart run from y 50 to y 149, and the last glyph row, 156, still
    // fits above the box edge at 160.
    for (auto [colour, text] : samples) Text(sheet, f, text, 10, 50 + row++ * 9, colour);
    Fill(sheet, 180, 140, 256, 148, 227);
    Text(sheet, f, "Tile Editor", 182, 141, 7);
    Text(sheet, f, "The quick brown", 180, 50, 16);
    Text(sheet, f, "fox jumps over", 180, 59, 16);
    Text(sheet, f, "the lazy dog.", 180, 68, 16);
    Text(sheet, f, "^ & # $:3 ~", 180, 77, 16);
    RampText(sheet, f, "Sorry!", 180, 92, 251, true);
    RampText(sheet, f, "Thanx", 180, 104, 217, false);
    RampText(sheet, f, "Welcome", 180, 116, 241, true);

    // The palette: 0..50 in rows of 16, then the seventeen ramps, lightest at the left.
    Box(sheet, 270, 14, 475, 160, true);
    for (int i = 0; i <= 50; ++i) Fill(sheet, 276 + (i % 16) * 12, 18 + (i / 16) * 8, 286 + (i % 16) * 12, 24 + (i / 16) * 8, i);
    // Ramp k starts at index 243 - 12 * k, so k = 16 starts at 51, right after the block above,
    // and k = 0 ends at 254.
    for (int k = 16; k >= 0; --k) {
        int y = 54 + (16 - k) * 6;
        for (int j = 0; j < 12; ++j) Fill(sheet, 306 + j * 14, y, 318 + j * 14, y + 4, 243 - 12 * k + j);
        // Ramps are 6 pixels apart but glyphs are 8 high, so only every other ramp has room for
        // its label.
        if (k % 2 == 0) Text(sheet, f, std::to_string(243 - 12 * k), 276, y - 2, 16);
    }

    // The pictures as the tool editor shows them, and the strip they are cut from.
    Picture editor(320, 200, 23);
    Box(editor, 246, 11, 319, 39, true);
    Text(editor, f, "Red:", 250, 13, 4);
    Text(editor, f, "Green:", 250, 22, 238);
    Text(editor, f, "Blue:", 250, 31, 1);
    const int rowsY[] = {14, 23, 32};
    for (int y : rowsY) {
        Box(editor, 300, y, 309, y + 4, true);
        Text(editor, f, "#", 301, y - 1, 1);
    }
    Text(editor, f, " 44", 279, 13, 4);
    Text(editor, f, " 21", 279, 22, 238);
    Text(editor, f, " 10", 279, 31, 1);
    Blit(editor, ws.PaletteBar, PalBarX, PalBarY);
    // The two tables are paired by index and must keep the same order: entry 7 is cut at 70,18 in
    // the strip and lands at 220,11.
    for (size_t k = 0; k < IconRects.size(); ++k) {
        const Rect& cut = IconRects[k];
        Blit(editor, ws.Screen, IconScreenPlaces[k].X1, IconScreenPlaces[k].Y1, cut.X1, cut.Y1, cut.Width(), cut.Height());
    }
    Box(editor, 285, 128, 319, 158, true);
    Text(editor, f, "x-16", 290, 130, 4);
    Text(editor, f, "y-16", 290, 145, 4);
    Box(editor, 220, 24, 245, 34, true);
    Text(editor, f, "$:1", 223, 26, 71);
    // Copies columns 216..319 and rows 8..160 to 4,166 on the sheet. The close-up in main.cpp
    // reads the same 104 by 153 area, so the two must change together.
    Blit(sheet, editor, 4, 166, 216, 8, 104, 153);
    Blit(sheet, ws.Screen, 116, 166, 0, 0, 245, 35);

    // The wallpaper as the desktop shows it, with a menu bar and a dialog over it.
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 23; ++i) Blit(sheet, ws.Wallpaper, 116 + i * 15, 206 + j * 15);
    // The 23 by 7 wallpaper copies cover 116..460 by 206..310, so this bar spans their exact
    // width.
    Box(sheet, 116, 206, 460, 216, true);
    Text(sheet, f, "Window   Utility", 121, 208, 227);
    Text(sheet, f, "Help", 430, 208, 227);
    Box(sheet, 200, 230, 345, 255, true);
    Box(sheet, 203, 233, 342, 252, false);
    Text(sheet, f, "Changing to Pixova", 220, 239, 1);

    // The sample tiles, then the sample map drawn from them.
    int t = 0;
    for (auto& [name, tile] : ws.Tiles) Blit(sheet, tile, 116 + (t++) * 18, 316);
    const Bytes* map = ws.Find("world.map");
    if (map) {
        std::string text(map->begin(), map->end());
        std::vector<int> numbers;
        for (size_t i = 0; i < text.size();) {
            // Only runs of digits count and anything else separates them, so "12,7" gives 12 and
            // 7.
            if (std::isdigit(static_cast<unsigned char>(text[i]))) {
                size_t end = i;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
                numbers.push_back(std::stoi(text.substr(i, end - i)));
                i = end;
            } else {
                ++i;
            }
        }
        // Map numbers count tiles from 1 in the order of ws.Tiles; the null entry fills place 0.
        std::vector<const Picture*> byNumber{nullptr};
        for (auto& [name, tile] : ws.Tiles) byNumber.push_back(&tile);
        int w = numbers[0], h = numbers[1];
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                // Cells follow the width and height column by column: with h = 10, the cell at x
                // 2, y 3 is number 2 + 20 + 3 = 25 in the list.
                int n = numbers[static_cast<size_t>(2 + x * h + y)];
                if (n > 0 && n < static_cast<int>(byNumber.size())) Blit(sheet, *byNumber[n], 116 + x * 16, 340 + y * 16);
            }
    }
    return sheet;
}

}  // namespace moxil::assets
