// The bitmap-font text routine and the font loader.
#include "shell/font_text.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "shell/shared.h"

namespace moxil {
namespace {

enum class Ramp { None, Up, Down };

// Byte n of a font is row n mod 8 of code 32 + n div 8; codes outside the 732 bytes (below the
// space, the lower half of "{", and everything after it) have no rows to draw.
int GlyphRow(const FontBitmap& glyphs, int code, int row) {
    const int index = (code - 32) * 8 + row;
    return index >= 0 && index < static_cast<int>(FontBytes) ? glyphs[static_cast<size_t>(index)] : 0;
}

}  // namespace

void Font(std::string& text, int16_t& x, int16_t& y, int16_t& colour) {
    Ramp ramp = Ramp::None;
    const FontBitmap* glyphs = &Shared.FontData;

    // Centred on the 300-pixel middle of the screen; the prefix characters count in the length.
    if (x == -1) x = CInt(150.0 - static_cast<double>(text.size()) * 5.5 / 2.0);

    if (Shared.EntryMode != "FontPre") {
        if (!text.empty() && text[0] == '|') {
            glyphs = &Shared.EditFont;
            text.erase(0, 1);
        }
        if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
            ramp = text[0] == '+' ? Ramp::Up : Ramp::Down;
            colour = static_cast<int16_t>(colour - 8);
            text.erase(0, 1);
        }
    }

    for (const unsigned char ch : text) {
        const int code = ch == '~' ? '"' : ch;  // the font has no tilde: it stands for the quote
        for (int r = 0; r < 8; ++r) {
            const int bits = GlyphRow(*glyphs, code, r);
            if (bits == 0) continue;
            const int offset = ramp == Ramp::Up ? 7 - r : ramp == Ramp::Down ? r : 0;
            for (int b = 0; b < 8; ++b)
                if (bits & (1 << b)) PSet(x + b, y + r, colour + offset);
        }
        // Glyphs are 8 pixels wide but advance 6: the last two columns overlap the next one.
        x = static_cast<int16_t>(x + 6);
    }
}

void Font(const std::string& text, int x, int y, int colour) {
    std::string t = text;
    int16_t cx = static_cast<int16_t>(x), cy = static_cast<int16_t>(y), c = static_cast<int16_t>(colour);
    Font(t, cx, cy, c);
}

std::string KeepEnd(const std::string& text, size_t chars) {
    if (text.size() <= chars) return text;
    return "..." + text.substr(text.size() - (chars - 3));
}

void LoadFont(const std::string& name) {
    // Checked first: binary access would otherwise create an empty file for a missing one.
    if (!FileExists(name)) return;
    BasicFile file;
    if (!file.Open(name, FileMode::Binary)) return;
    FontBitmap font{};
    const auto length = static_cast<size_t>(std::max(0L, file.Length()));
    if (const size_t n = std::min(length, FontBytes); n > 0) file.Get(1, font.data(), n);
    file.Close();
    Shared.FontData = font;
}

}  // namespace moxil
