// Palettes to GIMP and JASC and back: the 6-bit and 8-bit values, short palettes, the suite's
// read-only forms, and the refusals.
#include <filesystem>

#include "convert/palette_formats.h"
#include "convert_fixture.h"
#include "formats/palette_files.h"

namespace moxil::testing {
namespace {

using PaletteConversionTest = ConvertTest;

TEST_F(PaletteConversionTest, EverySixBitValueSurvivesTheEightBitFormats) {
    // All 64 values are tried, because a single one that widened and narrowed to its neighbour
    // would shift a colour on each trip through another format.
    for (int v = 0; v < 64; ++v) EXPECT_EQ(Narrow8(Widen6(static_cast<uint8_t>(v))), v) << v;
    // The steps 1, 7 and 13 are odd, so each of the three values runs through all 64 levels. They
    // also differ from each other, so swapped channels would show: entry 1 is 1, 7, 18.
    DacPalette sweep{};
    for (int i = 0; i < 256; ++i)
        sweep[static_cast<size_t>(i)] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>((i * 7) % 64),
                                         static_cast<uint8_t>((i * 13 + 5) % 64)};
    Write("sweep.pal", PaletteText(sweep));
    for (const char* middle : {"sweep.gpl", "sweep-jasc.pal"}) {
        Converts({"sweep.pal", middle});
        Converts({middle, "back.pal"});
        // Bytes are compared and not colours, so the text written for the palette must come back
        // the same as well.
        EXPECT_EQ(Bytes("back.pal"), Bytes("sweep.pal")) << middle;
    }
    // Entry 0 is 0, 0, 5 in six bits, and 5 widens to 20. This pins the scale in the file itself,
    // which a round trip alone would not.
    EXPECT_NE(Bytes("sweep.gpl").find("\n0 0 20\tIndex 0\n"), std::string::npos);
}

TEST_F(PaletteConversionTest, TheBuiltInPaletteIsTheOneTheInterfaceFilesCarry) {
    // The palette is held twice, in the program's table and in the suite's file; a change to one
    // must be made to the other.
    const std::string bytes = Bytes("moxil.pal");
    const Parsed<PaletteFile> carried = ParsePaletteFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(carried.Ok());
    // An ASSERT, since the loop compares 256 entries and needs the file to have supplied each of
    // them.
    ASSERT_EQ(carried.Value.Count, 256);
    for (size_t i = 0; i < 256; ++i) {
        const Rgb6 built = convert::DefaultPalette()[i];
        EXPECT_EQ(carried.Value.Entries[i], (std::array<int16_t, 3>{built.R, built.G, built.B})) << i;
    }
}

TEST_F(PaletteConversionTest, ShortPalettesKeepTheInterfaceColoursBeyondThem) {
    // The second colour has padded columns and no name, and a comment stands before the first, so
    // the reader must manage without either layout being regular.
    Write("two.gpl", "GIMP Palette\nName: two\nColumns: 2\n# a comment\n255 128 0\tOrange\n  1   2   3\n");
    Write("two-jasc.pal", "JASC-PAL\r\n0100\r\n2\r\n255 128 0\r\n1 2 3\r\n");
    // The result line says how many came from the file and which were rounded: 128 is 32.1 in
    // six bits, shown as 130; 255 is exactly 63.
    const std::string said = "2 colours from the file, entries 2..255 the interface palette's; 2 colours rounded to "
                             "the palette's 6 bits a value, the first entry 0 (255 128 0 as 63 32 0), as the suite's palette";
    const struct {
        const char* Name;
        std::string Line;
    } cases[] = {{"two.gpl", "two.gpl -> out.pal: " + said}, {"two-jasc.pal", "two-jasc.pal -> out.pal: JASC palette of " + said}};
    for (const auto& [name, line] : cases) {
        const convert::Outcome outcome = Convert({name, "out.pal"});
        EXPECT_EQ(outcome.Text, line);
        // Starts from the whole built-in palette and changes just the two entries the files give,
        // so the comparison also covers the 254 that must stay.
        DacPalette expected = convert::DefaultPalette();
        expected[0] = {63, 32, 0};
        expected[1] = {0, 0, 1};  // 1, 2 and 3 round to the nearest sixty-third
        EXPECT_EQ(Bytes("out.pal"), PaletteText(expected)) << name;
    }
    // A whole palette of values the display shows exactly says neither.
    Converts({"moxil.pal", "whole.gpl"});
    // The values in whole.gpl were widened from six bits, so they narrow back exactly and no
    // rounding is reported.
    EXPECT_EQ(Convert({"whole.gpl", "back.pal"}).Text, "whole.gpl -> back.pal: 256 colours, as the suite's palette");
}

TEST_F(PaletteConversionTest, ReadOnlyPaletteFormsConvertToo) {
    std::string words, block;
    for (int i = 0; i < 256; ++i) {
        // Each value is a byte followed by a zero byte. The braces append both characters; a
        // string literal would stop at the zero.
        for (const int v : {i % 64, 63 - i % 64, 7}) words += {static_cast<char>(v), '\0'};
        block += {static_cast<char>(i % 64), static_cast<char>(63 - i % 64), 7, 0};
    }
    Write("words.pal", words);
    // The last two header bytes, low byte first, are 0x0400 = 1024, the length of 256 entries of
    // four bytes. They need the explicit count of 2, since the string starts with a zero and would
    // otherwise be empty.
    Write("block.pal", std::string(1, '\xFD') + std::string(4, '\0') + std::string("\x00\x04", 2) + block);
    for (const char* name : {"words.pal", "block.pal"}) {
        Converts({name, "out.gpl"});
        // Entry 1 is 1, 62, 7 in both forms, which widens to 4, 251, 28.
        EXPECT_NE(Bytes("out.gpl").find("\n4 251 28\tIndex 1\n"), std::string::npos) << name;
    }
}

struct Refused {
    const char* Name;
    const char* Bytes;
    const char* Line;
};

TEST_F(PaletteConversionTest, MalformedPalettesAreRefusedInOneLine) {
    // 257 colours, one more than a palette holds. The string is named so that it outlives the
    // pointer the table keeps to it.
    const std::string many = "GIMP Palette\n" + [] {
        std::string lines;
        for (int i = 0; i < 257; ++i) lines += "1 2 3\n";
        return lines;
    }();
    const Refused cases[] = {
        {"a.gpl", "JASC-PAL\n", "a.gpl: is not a GIMP palette (no \"GIMP Palette\" line)"},
        {"b.gpl", many.c_str(), "b.gpl: holds more than 256 colours"},
        {"c.gpl", "GIMP Palette\n1 2\n", "c.gpl: line 2 is not a colour of three values 0..255"},
        {"d.gpl", "GIMP Palette\n1 2 256\n", "d.gpl: line 2 is not a colour of three values 0..255"},
        {"e.gpl", "GIMP Palette\nName: empty\n", "e.gpl: holds no colours"},
        {"f.pal", "JASC-PAL\r\n0100\r\n0\r\n", "f.pal: declares 0 colours; a palette holds 1..256"},
        {"g.pal", "JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n", "g.pal: ends before its 3 colours"},
        {"h.pal", "", "h.pal: holds no palette entries"},
        {"i.pal", "1,2,99999\r\n", "i.pal: holds a number too big for a palette"},
    };
    for (const Refused& c : cases) {
        Write(c.Name, c.Bytes);
        // A .pal file that does not start with "JASC" is taken as the suite's own and sent to
        // GIMP's format; the others go to the suite's palette. The empty h.pal falls in the first
        // group.
        const bool toGpl = std::string(c.Name).ends_with(".pal") && std::string(c.Bytes).rfind("JASC", 0) != 0;
        const convert::Outcome outcome = Convert({c.Name, toGpl ? "out.gpl" : "out.pal"});
        EXPECT_EQ(outcome.Status, 1) << c.Name;
        EXPECT_EQ(outcome.Text, std::string("moxil-convert: ") + c.Line);
        // Both names are checked whichever was asked for. Nothing is removed between cases, so a
        // file left by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists("out.pal") || std::filesystem::exists("out.gpl")) << c.Name;
    }
}

}  // namespace
}  // namespace moxil::testing
