// Font readers and writers. A glyph row in PSF and BDF has its leftmost pixel in the top bit;
// in the suite's fonts it is bit 0, so every row is mirrored on the way.
#include "convert/font_formats.h"

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "convert/refusal.h"
#include "formats/block_files.h"
#include "platform/errors.h"

namespace moxil::convert {
namespace {

// Converts the suite's fonts to and from PSF and BDF. Each parser takes a whole file's contents
// and returns a FontBitmap, or refuses with the path in the message; each builder returns the
// finished file as a string. The array keeps eight bytes a code from code 32 on, cut off inside
// code 123. PSF parsing goes through a PsfLayout, which says where the glyphs lie and which glyph
// shows which code, so one loop copies both PSF versions; BDF is read line by line and each pixel
// is placed by its font coordinates.
constexpr int FirstCode = 32;
// The last code with rows in a .qbf: code 123 holds the file's last four bytes.
constexpr int LastCode = FirstCode + (FontBytes - 1) / 8;
// The last code of a whole glyph: a font must give at least one of 32..122 to be taken.
constexpr int LastGlyphCode = LastCode - 1;
// Both parsers refuse with this text; its range is written by hand and has to follow FirstCode and
// LastGlyphCode.
constexpr const char* NoGlyphs = "holds no glyph for any of the codes 32..122";
// As Word32 reads it, lowest byte first, so the file itself begins 72 B5 4A 86.
constexpr uint32_t Psf2Magic = 0x864AB572u;
constexpr int Psf2HeaderBytes = 32;
constexpr int PsfGlyphs = 256;

// Bit 0 trades places with bit 7, bit 1 with bit 6 and so on: 0x03 becomes 0xC0. Mirroring twice
// gives the row back, so the same function serves reading and writing.
uint8_t Mirror(uint8_t row) {
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (row & (1 << bit)) out = static_cast<uint8_t>(out | (0x80 >> bit));
    return out;
}

// Row `row` of `code` with the leftmost pixel in the top bit; 0 where the font has no row.
uint8_t GlyphRow(const FontBitmap& font, int code, int row) {
    // Codes below 32 give a negative index and read as blank. Code 123, row 3 is 91 * 8 + 3 = 731,
    // the last byte; its row 4 is already past the end.
    const long at = (code - FirstCode) * 8L + row;
    return at >= 0 && at < static_cast<long>(FontBytes) ? Mirror(font[static_cast<size_t>(at)]) : 0;
}

// Rows without a place in the array are dropped silently, so a caller may pass all eight rows of
// code 123 though only four are kept.
void SetGlyphRow(FontBitmap& font, int code, int row, uint8_t value) {
    const long at = (code - FirstCode) * 8L + row;
    if (at >= 0 && at < static_cast<long>(FontBytes)) font[static_cast<size_t>(at)] = Mirror(value);
}

bool GlyphEmpty(const FontBitmap& font, int code) {
    for (int row = 0; row < 8; ++row)
        if (GlyphRow(font, code, row)) return false;
    return true;
}

// Little-endian: the loop starts at the highest byte. There is no bounds check here, so the caller
// must know that four bytes follow `at`.
uint32_t Word32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

void PutWord32(std::string& bytes, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Which glyph shows each character code, from a PSF Unicode table: each glyph's entries end
// with `end`; after `sequence` come combined sequences, which name no single character.
template <typename NextEntry>
std::map<uint32_t, uint32_t> UnicodeGlyphs(uint32_t glyphs, uint32_t end, uint32_t sequence, NextEntry next) {
    // emplace keeps the first entry, so when several glyphs claim a code the lowest glyph number
    // wins.
    std::map<uint32_t, uint32_t> codes;
    for (uint32_t glyph = 0; glyph < glyphs; ++glyph) {
        bool inSequence = false;
        // An empty entry means the table has run out; the glyphs left over then simply get no
        // codes, and the font is not refused for it.
        for (std::optional<uint32_t> entry = next(); entry && *entry != end; entry = next()) {
            if (*entry == sequence) inSequence = true;
            else if (!inSequence) codes.emplace(*entry, glyph);
        }
    }
    return codes;
}

struct PsfLayout {
    size_t GlyphStart = 0;
    uint32_t Glyphs = 0, Height = 0, Width = 8;
    std::map<uint32_t, uint32_t> Codes;  // empty: glyph n shows code n
};

PsfLayout Psf1Layout(const std::string& bytes, const std::string& path) {
    if (bytes.size() < 4) Refuse(path, "ends inside its PSF header");
    const uint8_t mode = static_cast<uint8_t>(bytes[2]);
    PsfLayout layout{4, (mode & 1) ? 512u : 256u, static_cast<uint8_t>(bytes[3]), 8, {}};
    // A row is one byte, so a glyph takes Height bytes: 256 glyphs of height 8 end at 4 + 2048 =
    // 2052. The same variable then walks the Unicode table, which starts right there.
    size_t at = layout.GlyphStart + layout.Glyphs * layout.Height;
    if (layout.Height == 0 || at > bytes.size()) Refuse(path, "ends before its glyphs do");
    if (mode & 2) {
        layout.Codes = UnicodeGlyphs(layout.Glyphs, 0xFFFF, 0xFFFE, [&]() -> std::optional<uint32_t> {
            // Entries are two bytes, low byte first; a single byte left at the end counts as the
            // end of the table.
            if (at + 2 > bytes.size()) return std::nullopt;
            at += 2;
            return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at - 2]) | (static_cast<uint8_t>(bytes[at - 1]) << 8));
        });
    }
    return layout;
}

PsfLayout Psf2Layout(const std::string& bytes, const std::string& path) {
    if (bytes.size() < Psf2HeaderBytes) Refuse(path, "ends inside its PSF header");
    const uint32_t headerSize = Word32(bytes, 8), flags = Word32(bytes, 12), glyphs = Word32(bytes, 16);
    const uint32_t charSize = Word32(bytes, 20), height = Word32(bytes, 24), width = Word32(bytes, 28);
    // Another size goes back before the offsets are checked, so that ParsePsf can name the size in
    // its refusal. The GlyphStart of 0 must not be used for reading.
    if (width != 8 || height != 8) return {0, glyphs, height, width, {}};
    if (charSize != 8) Refuse(path, "says an 8 x 8 glyph takes " + std::to_string(charSize) + " bytes, not 8");
    // The tests depend on their order: the subtraction cannot wrap once headerSize is known to
    // fit, and dividing the space left avoids a product of glyphs and 8 that could overflow.
    if (headerSize < Psf2HeaderBytes || headerSize > bytes.size() || glyphs > (bytes.size() - headerSize) / 8)
        Refuse(path, "ends before its glyphs do");
    PsfLayout layout{headerSize, glyphs, 8, 8, {}};
    if (flags & 1) {
        // Entries are UTF-8; only one-byte characters name codes a .qbf holds, so the bytes of
        // longer characters are passed over as codes of no interest.
        size_t at = headerSize + size_t{glyphs} * 8;
        // The markers 0xFE and 0xFF pass unchanged; a byte such as 0xC3 becomes 0x1C3, far above
        // code 123, so it can never be looked up as a character.
        layout.Codes = UnicodeGlyphs(glyphs, 0xFF, 0xFE, [&]() -> std::optional<uint32_t> {
            if (at >= bytes.size()) return std::nullopt;
            const auto byte = static_cast<uint8_t>(bytes[at++]);
            return byte >= 0x80 && byte < 0xFE ? 0x100u + byte : byte;
        });
    }
    return layout;
}

// The defaults are those of a bounding box of 8 8 0 0, with Top = 8 + 0 - 1 = 7, and hold for a
// font that gives no box.
struct BdfCell {
    int Left = 0, Top = 7;  // font coordinates of the cell's top-left pixel (y up from the baseline)
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// `index` counts the keyword as word 0. The whole word must be a decimal number, so "8.5" is
// refused, and the limit of 100000 either way keeps the later sums and casts to int in range.
long Number(const std::vector<std::string>& words, size_t index, size_t line, const std::string& path) {
    if (index >= words.size()) Refuse(path, "line " + std::to_string(line) + " lacks a number");
    const std::string& w = words[index];
    char* end = nullptr;
    const long value = std::strtol(w.c_str(), &end, 10);
    if (w.empty() || *end != '\0' || value < -100000 || value > 100000)
        Refuse(path, "line " + std::to_string(line) + " holds \"" + w + "\" where a number belongs");
    return value;
}

std::string Hex2(uint8_t v) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[v >> 4], digits[v & 15]};
}

// The BDF font's name, kept to the characters a FONT line's fields may hold.
std::string FontName(const std::string& name) {
    // A hyphen separates the fields of a FONT line and a quote would end FAMILY_NAME, so both
    // become spaces: "my-font" is written as "my font".
    std::string out;
    for (const char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : ' ';
    return out.empty() ? "font" : out;
}

}  // namespace

FontBitmap ReadSuiteFont(const std::string& path) {
    FontBitmap font{};
    CheckRead(LoadFontFile(path, font), path, "732-byte font");
    return font;
}

void WriteSuiteFont(const std::string& path, const FontBitmap& font) {
    CheckWrite(SaveFontFile(path, font), path, "font");
}

std::string PsfBytes(const FontBitmap& font) {
    std::string bytes;
    // The header words in the order Psf2Layout reads them: magic, version, header size, flags,
    // glyph count, bytes per glyph, height, width. Flags of 0 mean no Unicode table, so glyph n
    // stands for code n.
    for (const uint32_t v : {Psf2Magic, 0u, uint32_t{Psf2HeaderBytes}, 0u, uint32_t{PsfGlyphs}, 8u, 8u, 8u}) PutWord32(bytes, v);
    // All 256 glyphs are written to keep that numbering; codes the suite's font lacks come out
    // blank. The file is 32 + 256 * 8 = 2080 bytes.
    for (int code = 0; code < PsfGlyphs; ++code)
        for (int row = 0; row < 8; ++row) bytes += static_cast<char>(GlyphRow(font, code, row));
    return bytes;
}

FontBitmap ParsePsf(const std::string& bytes, const std::string& path) {
    PsfLayout layout;
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0x36 && static_cast<uint8_t>(bytes[1]) == 0x04)
        layout = Psf1Layout(bytes, path);
    else if (bytes.size() >= 4 && Word32(bytes, 0) == Psf2Magic)
        layout = Psf2Layout(bytes, path);
    else
        Refuse(path, "is not a PSF font");
    // This has to stand before any glyph is read: the copying below counts on eight bytes a glyph
    // and on a checked GlyphStart.
    if (layout.Width != 8 || layout.Height != 8)
        Refuse(path, "is a " + std::to_string(layout.Width) + " x " + std::to_string(layout.Height) +
                         " font; the suite's fonts are 8 x 8");
    FontBitmap font{};
    bool any = false;
    for (int code = FirstCode; code <= LastCode; ++code) {
        uint32_t glyph = static_cast<uint32_t>(code);
        if (!layout.Codes.empty()) {
            const auto found = layout.Codes.find(glyph);
            // A code the table does not name keeps its zeroed rows.
            if (found == layout.Codes.end()) continue;
            glyph = found->second;
        }
        // The layout functions checked that Glyphs glyphs fit in the file, so this test keeps the
        // read below inside `bytes`.
        if (glyph >= layout.Glyphs) continue;
        any = any || code <= LastGlyphCode;
        for (int row = 0; row < 8; ++row)
            SetGlyphRow(font, code, row, static_cast<uint8_t>(bytes[layout.GlyphStart + glyph * 8 + static_cast<size_t>(row)]));
    }
    if (!any) Refuse(path, NoGlyphs);
    return font;
}

std::string BdfText(const FontBitmap& font, const std::string& name) {
    std::vector<int> codes;
    // Code 123 is written only if its four stored rows hold a pixel. The codes are gathered first
    // because the CHARS line gives their number ahead of the glyphs.
    for (int code = FirstCode; code <= LastCode; ++code)
        if (code < LastCode || !GlyphEmpty(font, code)) codes.push_back(code);
    // STARTPROPERTIES must equal the number of property lines before ENDPROPERTIES. An ascent of 8
    // and a descent of 0 put the baseline under the bottom row, which ParseBdf turns back into a
    // top of 7.
    std::string text = "STARTFONT 2.1\nFONT -Moxil-" + FontName(name) +
                       "-Medium-R-Normal--8-80-75-75-C-80-ISO10646-1\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\n"
                       "STARTPROPERTIES 17\nFOUNDRY \"Moxil\"\nFAMILY_NAME \"" + FontName(name) + "\"\n"
                       "WEIGHT_NAME \"Medium\"\nSLANT \"R\"\nSETWIDTH_NAME \"Normal\"\nADD_STYLE_NAME \"\"\n"
                       "PIXEL_SIZE 8\nPOINT_SIZE 80\nRESOLUTION_X 75\nRESOLUTION_Y 75\nSPACING \"C\"\n"
                       "AVERAGE_WIDTH 80\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
                       "FONT_ASCENT 8\nFONT_DESCENT 0\nDEFAULT_CHAR 32\nENDPROPERTIES\n"
                       "CHARS " + std::to_string(codes.size()) + "\n";
    for (const int code : codes) {
        char start[32];
        std::snprintf(start, sizeof start, "STARTCHAR U+%04X\n", code);
        text += start;
        // SWIDTH is in thousandths of the point size: 8 pixels at 8 points and 75 dpi give 8 *
        // 72000 / (8 * 75) = 960.
        text += "ENCODING " + std::to_string(code) + "\nSWIDTH 960 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n";
        for (int row = 0; row < 8; ++row) text += Hex2(GlyphRow(font, code, row)) + "\n";
        text += "ENDCHAR\n";
    }
    return text + "ENDFONT\n";
}

FontBitmap ParseBdf(const std::string& text, const std::string& path) {
    std::istringstream in(text);
    std::string line;
    size_t lineNumber = 0;
    // The main loop and the bitmap rows both draw lines from here, which keeps lineNumber right
    // for the messages and refuses a file cut short at either place.
    const auto nextLine = [&] {
        if (!std::getline(in, line)) Refuse(path, "ends before ENDFONT");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineNumber;
        return Words(line);
    };
    std::vector<std::string> words = nextLine();
    if (words.empty() || words[0] != "STARTFONT") Refuse(path, "is not a BDF font (no STARTFONT line)");
    FontBitmap font{};
    BdfCell cell;
    std::optional<long> ascent;
    long code = -1, bbxWidth = 0, bbxHeight = 0, bbxLeft = 0, bbxBottom = 0;
    bool any = false;
    for (words = nextLine(); words.empty() || words[0] != "ENDFONT"; words = nextLine()) {
        if (words.empty()) continue;
        const std::string& key = words[0];
        if (key == "FONTBOUNDINGBOX") {
            cell.Left = static_cast<int>(Number(words, 3, lineNumber, path));
            // Height plus bottom offset, less one: a box 8 high starting at -2 has its top row at
            // 5 and its last at -2.
            cell.Top = static_cast<int>(Number(words, 2, lineNumber, path) + Number(words, 4, lineNumber, path) - 1);
        } else if (key == "FONT_ASCENT") {
            ascent = Number(words, 1, lineNumber, path);
        } else if (key == "STARTCHAR") {
            // Forgets the previous glyph's code, so a glyph without an ENCODING line is not stored
            // under it.
            code = -1;
        } else if (key == "ENCODING") {
            code = Number(words, 1, lineNumber, path);
        } else if (key == "BBX") {
            bbxWidth = Number(words, 1, lineNumber, path);
            bbxHeight = Number(words, 2, lineNumber, path);
            bbxLeft = Number(words, 3, lineNumber, path);
            bbxBottom = Number(words, 4, lineNumber, path);
            if (bbxWidth < 0 || bbxWidth > 256 || bbxHeight < 0 || bbxHeight > 256)
                Refuse(path, "line " + std::to_string(lineNumber) + " gives a glyph box larger than 256 x 256");
        } else if (key == "BITMAP") {
            // The code counts even if its bitmap is blank, as a space's is.
            any = any || (code >= FirstCode && code <= LastGlyphCode);
            // A FONT_ASCENT read by now outranks the bounding box: an ascent of 7 puts the cell's
            // top row at 6.
            const int top = ascent ? static_cast<int>(*ascent) - 1 : cell.Top;
            // Rows are padded to whole bytes: a width of 8 needs two digits, a width of 9 four.
            const size_t hexDigits = 2 * static_cast<size_t>((bbxWidth + 7) / 8);
            for (long row = 0; row < bbxHeight; ++row) {
                const std::vector<std::string> hex = nextLine();
                if (hex.size() != 1 || hex[0].size() < hexDigits ||
                    hex[0].find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    Refuse(path, "line " + std::to_string(lineNumber) + " is not a row of the glyph's bitmap");
                // Turns the upward font coordinate into a row counted down from the cell's top.
                // With top 5, a box 7 high and bottom -2, row 0 lands on 5 - 4 = 1 and row 6 on 5
                // + 2 = 7.
                const long y = top - (bbxBottom + bbxHeight - 1 - row);
                for (long x = 0; x < bbxWidth; ++x) {
                    // Four pixels a digit, the leftmost in its high bit: x = 5 is digit 1, mask 4.
                    const int digit = std::stoi(hex[0].substr(static_cast<size_t>(x / 4), 1), nullptr, 16);
                    if (!(digit & (8 >> (x % 4)))) continue;
                    const long column = bbxLeft + x - cell.Left;
                    // Stands before the cell test, so a glyph the suite's font has no place for
                    // may be any size without the font being refused.
                    if (code < FirstCode || code > LastCode) continue;
                    // Only set pixels get this far; a box larger than the cell is accepted while
                    // its overhang is blank.
                    if (column < 0 || column > 7 || y < 0 || y > 7)
                        Refuse(path, "glyph " + std::to_string(code) + " reaches outside the 8 x 8 cell");
                    const long at = (code - FirstCode) * 8 + y;
                    // The column is the bit number as it stands, leftmost in bit 0, so no Mirror
                    // is needed. Pixels in rows 4 to 7 of code 123 are dropped, and a code given
                    // twice has its pixels merged.
                    if (at < static_cast<long>(FontBytes)) font[static_cast<size_t>(at)] |= static_cast<uint8_t>(1 << column);
                }
            }
        }
    }
    if (!any) Refuse(path, NoGlyphs);
    return font;
}

}  // namespace moxil::convert
