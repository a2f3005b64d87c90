// Bitmap-font text: centring, prefixes and ramps, the glyph layout and the font loader.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

using testing::ReadLine;

// Font with the write-backs, on a screen cleared to 0, from the readable font.
struct Drawn {
    // The text as Font leaves it, with the prefixes it acted on removed.
    std::string Text;
    // X is where a next character would start, and Colour is the base that a ramp leaves behind.
    int16_t X, Colour;
};
// The text is taken by value and the numbers are copied to int16_t variables because Font changes
// its arguments; the caller's literals stay usable in the failure messages.
Drawn Draw(std::string text, int x, int colour, int y = 50) {
    ClearScreen(0);
    int16_t cx = static_cast<int16_t>(x), cy = static_cast<int16_t>(y), c = static_cast<int16_t>(colour);
    Font(text, cx, cy, c);
    return {text, cx, c};
}

class FontText : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShared();
        // Set after ResetShared, so that the reset cannot undo it.
        Shared.FontData = testing::ReadableFont();
    }
};

TEST_F(FontText, CentredStartAndWriteBacks) {
    struct Case {
        const char* Text;
        int Start;            // where the first drawn character begins
        const char* Drawn;    // what is drawn, and left in the caller's text
        int ColourAfter;
    };
    // The starts follow 150 - 2.75 * length, halves going to the even number: two characters give
    // 144.5, so 144, and six give 133.5, so 134. "+AB" is centred as three characters, 141.75, so
    // 142.
    constexpr Case cases[] = {
        {"A", 147, "A", 200},
        {"AB", 144, "AB", 200},
        {"ABC", 142, "ABC", 200},
        {"ABCDEF", 134, "ABCDEF", 200},
        {"+AB", 142, "AB", 192},  // the prefix counts in the length
        {"-AB", 142, "AB", 192},
    };
    for (const Case& c : cases) {
        const Drawn d = Draw(c.Text, -1, 200);
        const auto read = ReadLine(50, 0);
        EXPECT_EQ(read.X, c.Start) << c.Text;
        EXPECT_EQ(read.Text, c.Drawn) << c.Text;
        EXPECT_EQ(d.Text, c.Drawn) << c.Text;
        // Only drawn characters advance, by six each: "+AB" starts at 142 and ends at 154.
        EXPECT_EQ(d.X, c.Start + 6 * static_cast<int>(d.Text.size())) << c.Text;
        EXPECT_EQ(d.Colour, c.ColourAfter) << c.Text;
    }
}

TEST_F(FontText, EmptyTextDrawsNothing) {
    EXPECT_EQ(Draw("", 77, 9).X, 77);
    // An x of -1 asks for centring, and with no characters that is the centre itself, 150.
    EXPECT_EQ(Draw("", -1, 9).X, 150);
    for (int i = 0; i < ScreenBytes; ++i) ASSERT_EQ(ScreenPixels()[i], 0);
}

// With every pixel of the glyph set, each row shows its colour. A prefix takes 8 off the colour,
// 251 to 243; then "-" gives row r the colour 243 + r, and "+" gives it 250 - r.
TEST_F(FontText, RampColoursPerRow) {
    Shared.FontData = testing::SolidFont();
    struct Case {
        const char* Text;
        int Rows[8];
    };
    constexpr Case cases[] = {
        {"A", {251, 251, 251, 251, 251, 251, 251, 251}},
        {"+A", {250, 249, 248, 247, 246, 245, 244, 243}},
        {"-A", {243, 244, 245, 246, 247, 248, 249, 250}},
    };
    for (const Case& c : cases) {
        Draw(c.Text, 10, 251);
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b) EXPECT_EQ(Point(10 + b, 50 + r), c.Rows[r]) << c.Text << " row " << r;
    }
}

TEST_F(FontText, PrefixOrderAndFontPre) {
    // Only the edit font has glyphs here, so what is drawn shows which font was used.
    Shared.EditFont = Shared.FontData;
    Shared.FontData = {};

    Drawn d = Draw("|+AB", 20, 100);
    EXPECT_EQ(ReadLine(50, 0).Text, "AB");
    // The base drops from 100 to 92, and row 2 of a "+" ramp is 5 above it: 97.
    EXPECT_EQ(ReadLine(50, 0).Colours[2], 100 - 8 + 5) << "upward ramp from the edit font";
    EXPECT_EQ(d.Text, "AB");
    EXPECT_EQ(d.Colour, 92);

    // "+" then "|": the bar stays as a character, which the font has no glyph for.
    Shared.FontData = Shared.EditFont;
    d = Draw("+|A", 20, 100);
    EXPECT_EQ(d.Text, "|A");
    // The bar advances although nothing is drawn for it: 20 + 2 * 6 = 32.
    EXPECT_EQ(d.X, 32);
    EXPECT_EQ(ReadLine(50, 0).X, 26) << "nothing drawn for the bar, the A one advance on";
    EXPECT_EQ(ReadLine(50, 0).Text, "A");

    // In this mode prefixes are ordinary characters: the plus is drawn, stays in the text, and the
    // colour is neither ramped nor lowered.
    Shared.EntryMode = "FontPre";
    d = Draw("+A", 20, 100);
    EXPECT_EQ(d.Text, "+A");
    EXPECT_EQ(d.Colour, 100);
    const auto read = ReadLine(50, 0);
    EXPECT_EQ(read.Text, "+A");
    EXPECT_EQ(read.Colours[2], 100);
    EXPECT_EQ(read.Colours[7], 100);
}

TEST_F(FontText, TildeIsTheDoubleQuote) {
    Draw("a~b", 0, 5);
    EXPECT_EQ(ReadLine(50, 0).Text, "a\"b");
}

// Glyphs are eight pixels wide but advance by six, so the second A starts at 106, inside the first
// one's last two columns. Clear bits must leave the screen alone there, or the pixel at 107 would
// be lost.
TEST_F(FontText, BitZeroIsLeftmostAndGlyphsOverlapByTwo) {
    Shared.FontData = {};
    Shared.FontData[('A' - 32) * 8 + 0] = 0x01 | 0x80;  // leftmost and rightmost pixel of row 0
    Shared.FontData[('A' - 32) * 8 + 7] = 0x40;
    Draw("AA", 100, 3);
    EXPECT_EQ(Point(100, 50), 3);
    EXPECT_EQ(Point(107, 50), 3);
    EXPECT_EQ(Point(106, 50), 3) << "the second A's first pixel";
    EXPECT_EQ(Point(113, 50), 3);
    EXPECT_EQ(Point(106, 57), 3);
    EXPECT_EQ(Point(112, 57), 3);
    int lit = 0;
    for (int i = 0; i < ScreenBytes; ++i) lit += ScreenPixels()[i] != 0;
    // Each A lights two pixels in row 0 and one in row 7, and none of the six coincide.
    EXPECT_EQ(lit, 6) << "only set bits are drawn";
}

TEST_F(FontText, CodesWithoutGlyphsDrawNothing) {
    Shared.FontData = testing::SolidFont();
    Draw(std::string("\x01{|\x7f\xe9", 5), 0, 9);
    // Only the top four rows of "{" are inside the font.
    int lit = 0;
    for (int i = 0; i < ScreenBytes; ++i) lit += ScreenPixels()[i] != 0;
    // "{" is code 123, so its glyph starts at byte (123 - 32) * 8 = 728; four rows of it fit,
    // which puts the font's end at byte 732. The other codes lie wholly outside but still advance,
    // hence the brace at x 6.
    EXPECT_EQ(lit, 4 * 8);
    EXPECT_EQ(Point(6, 53), 9);
    EXPECT_EQ(Point(6, 54), 0);
}

TEST(LoadFont, FullShortAndMissingFiles) {
    testing::TempDir dir;
    ResetShared();
    ResetErrors();
    std::string full(FontBytes, '\0');
    // Neighbouring bytes differ, so a load that started at the wrong offset would show.
    for (size_t i = 0; i < FontBytes; ++i) full[i] = static_cast<char>(i * 7);
    full += "extra bytes are not read";
    testing::TempDir::Write("full.qbf", full);
    testing::TempDir::Write("short.qbf", "\x11\x22\x33");

    LoadFont("full.qbf");
    for (size_t i = 0; i < FontBytes; ++i) ASSERT_EQ(Shared.FontData[i], static_cast<uint8_t>(i * 7)) << i;

    // The order of the loads matters: the full font is still in place here to show that a missing
    // file changes nothing, and byte 3 still holds 21 before the short file blanks it.
    LoadFont("missing.qbf");
    EXPECT_EQ(Shared.FontData[1], 7) << "a missing file leaves the font as it was";
    EXPECT_FALSE(FileExists("missing.qbf")) << "and is not created";

    LoadFont("short.qbf");
    EXPECT_EQ(Shared.FontData[0], 0x11);
    EXPECT_EQ(Shared.FontData[2], 0x33);
    EXPECT_EQ(Shared.FontData[3], 0) << "the rest of a short font is blank";
    EXPECT_EQ(Shared.FontData[FontBytes - 1], 0);

    // Unlike LoadPal, which raises FileNotFound, a missing font passes silently.
    EXPECT_EQ(ErrorCount(), 0u) << "none of these raises an error";
}

}  // namespace
}  // namespace moxil
