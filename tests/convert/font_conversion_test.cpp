// Fonts to PSF and BDF and back: the mirrored rows, the four bytes after code 122, PSF fonts with
// Unicode tables and of version 1, BDF fonts laid out by other tools, and the refusals.
#include <filesystem>

#include "convert_fixture.h"

namespace moxil::testing {
namespace {

std::string Word32(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>(v >> 24)};
}

std::string Psf2(uint32_t glyphs, uint32_t height, const std::string& body, uint32_t flags = 0) {
    std::string header;
    for (const uint32_t v : {0x864AB572u, 0u, 32u, flags, glyphs, height, height, 8u}) header += Word32(v);
    return header + body;
}

// 732 bytes, each different from its neighbours, the last four among them.
std::string SampleFont() {
    std::string font;
    for (int i = 0; i < 732; ++i) font += static_cast<char>((i * 37 + 11) & 255);
    return font;
}

using FontConversionTest = ConvertTest;

TEST_F(FontConversionTest, RowsAreMirroredAndTheLastFourBytesTravelAsCode123) {
    Write("sample.qbf", SampleFont());
    Converts({"sample.qbf", "sample.psf"});
    const std::string psf = Bytes("sample.psf");
    ASSERT_EQ(psf.size(), 32u + 256u * 8u);
    const auto glyphRow = [&](int code, int row) { return static_cast<uint8_t>(psf[32 + 8 * static_cast<size_t>(code) + static_cast<size_t>(row)]); };
    // Byte 8 x 33 of the font is row 0 of "A"; (264 x 37 + 11) mod 256 = 0x33, mirrored 0xCC.
    EXPECT_EQ(glyphRow('A', 0), 0xCC);
    EXPECT_EQ(glyphRow(123, 3), 0x4D) << "byte 731: 0xB2 mirrored";
    EXPECT_EQ(glyphRow(123, 4), 0);
    EXPECT_EQ(glyphRow(31, 0) | glyphRow(200, 7), 0) << "codes outside the font are empty";
    for (const char* middle : {"sample.psf", "sample.bdf"}) {
        Converts({"sample.qbf", middle});
        Converts({middle, "back.qbf"});
        EXPECT_EQ(Bytes("back.qbf"), SampleFont()) << middle;
    }
    EXPECT_NE(Bytes("sample.bdf").find("STARTCHAR U+007B\nENCODING 123\n"), std::string::npos);
}

TEST_F(FontConversionTest, PsfGlyphsAreFoundThroughTheUnicodeTable) {
    // 128 glyphs, glyph g all rows g; the table gives glyph g the character 127 - g. Glyph 60
    // ("C") also has an accented letter and a sequence of "B" and a combining accent, which must
    // not make it the glyph of "B".
    std::string glyphs, table;
    for (int g = 0; g < 128; ++g) {
        glyphs += std::string(8, static_cast<char>(g));
        table += static_cast<char>(127 - g);
        if (g == 60) table += "\xC3\x87\xFE" "B\xCC\x81";
        table += '\xFF';
    }
    Write("table.psf", Psf2(128, 8, glyphs + table, 1));
    Converts({"table.psf", "table.qbf"});
    const std::string font = Bytes("table.qbf");
    EXPECT_EQ(static_cast<uint8_t>(font[(65 - 32) * 8]), 0x7C) << "glyph 62 (0x3E) mirrored";
    EXPECT_EQ(static_cast<uint8_t>(font[(66 - 32) * 8]), 0xBC) << "B is glyph 61 (0x3D) mirrored";

    std::string psf1 = "\x36\x04";
    psf1 += '\0';
    psf1 += '\x08';
    for (int g = 0; g < 256; ++g) psf1 += std::string(8, static_cast<char>(g == 'z' ? 0x80 : 0));
    Write("one.psf", psf1);
    Converts({"one.psf", "one.qbf"});
    EXPECT_EQ(static_cast<uint8_t>(Bytes("one.qbf")[('z' - 32) * 8]), 0x01);
}

TEST_F(FontConversionTest, BdfGlyphsArePlacedByTheirBoxes) {
    const std::string bdf =
        "STARTFONT 2.1\nFONT other\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 10 0 -2\nSTARTPROPERTIES 2\nFONT_ASCENT 8\n"
        "FONT_DESCENT 2\nENDPROPERTIES\nCHARS 3\n"
        "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 3 2 2 5\nBITMAP\nA0\n40\nENDCHAR\n"
        "STARTCHAR eacute\nENCODING 233\nBBX 8 12 0 -2\nBITMAP\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nENDCHAR\n"
        "STARTCHAR none\nENCODING -1\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n";
    Write("other.bdf", bdf);
    Converts({"other.bdf", "other.qbf"});
    const std::string font = Bytes("other.qbf");
    // BBX 3 2 2 5: rows 6 and 5 above the baseline, cell rows 1 and 2, from column 2.
    EXPECT_EQ(static_cast<uint8_t>(font[(65 - 32) * 8 + 1]), 0b10100);
    EXPECT_EQ(static_cast<uint8_t>(font[(65 - 32) * 8 + 2]), 0b01000);
    EXPECT_EQ(std::count(font.begin(), font.end(), '\0'), 732 - 2);
}

struct Refused {
    const char* Name;
    std::string Bytes;
    const char* Line;
};

TEST_F(FontConversionTest, FontsTheSuiteCannotHoldAreRefusedInOneLine) {
    const std::string glyph = "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 0\nSTARTCHAR A\nENCODING 65\n";
    const Refused cases[] = {
        {"tall.psf", Psf2(256, 16, std::string(256 * 16, '\0')), "is a 8 x 16 font; the suite's fonts are 8 x 8"},
        {"cut.psf", Psf2(256, 8, std::string(100, '\0')), "ends before its glyphs do"},
        {"text.psf", "STARTFONT", "is not a PSF font"},
        {"none.bdf", "STARTPROPERTIES 0\n", "is not a BDF font (no STARTFONT line)"},
        {"open.bdf", glyph, "ends before ENDFONT"},
        {"hex.bdf", glyph + "BBX 8 1 0 0\nBITMAP\nZZ\nENDCHAR\nENDFONT\n", "line 7 is not a row of the glyph's bitmap"},
        {"wide.bdf", glyph + "BBX 9 1 0 0\nBITMAP\n0080\nENDCHAR\nENDFONT\n", "glyph 65 reaches outside the 8 x 8 cell"},
        {"low.bdf", glyph + "BBX 1 1 0 -1\nBITMAP\n80\nENDCHAR\nENDFONT\n", "glyph 65 reaches outside the 8 x 8 cell"},
        {"huge.bdf", glyph + "BBX 9999 1 0 0\n", "line 5 gives a glyph box larger than 256 x 256"},
        // Glyphs only outside 32..122, or none at all: no font to speak of.
        {"empty.bdf", "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 0\nCHARS 0\nENDFONT\n", "holds no glyph for any of the codes 32..122"},
        {"high.bdf", "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 0\nSTARTCHAR x\nENCODING 200\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n",
         "holds no glyph for any of the codes 32..122"},
        {"few.psf", Psf2(32, 8, std::string(32 * 8, '\x7f')), "holds no glyph for any of the codes 32..122"},
        {"mapped.psf", Psf2(1, 8, std::string(8, '\x7f') + "\xC3\x87\xFF", 1), "holds no glyph for any of the codes 32..122"},
    };
    for (const Refused& c : cases) {
        Write(c.Name, c.Bytes);
        const convert::Outcome outcome = Convert({c.Name, "out.qbf"});
        EXPECT_EQ(outcome.Status, 1) << c.Name;
        EXPECT_EQ(outcome.Text, std::string("moxil-convert: ") + c.Name + ": " + c.Line);
        EXPECT_FALSE(std::filesystem::exists("out.qbf")) << c.Name;
    }
}

TEST_F(FontConversionTest, AShortFontConvertsAsTheFontEditorLoadsIt) {
    // The editor loads the bytes a short file holds and leaves the rest of the font empty.
    Write("short.qbf", std::string(100, 'x'));
    Converts({"short.qbf", "short.psf"});
    const std::string psf = Bytes("short.psf");
    EXPECT_EQ(static_cast<uint8_t>(psf[32 + 8 * 32]), 0x1E) << "row 0 of the space: 0x78 mirrored";
    EXPECT_EQ(psf.substr(32 + 8 * 32 + 100), std::string(psf.size() - 32 - 8 * 32 - 100, '\0'));
}

}  // namespace
}  // namespace moxil::testing
