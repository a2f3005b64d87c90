// The generator box of each kind and the Wallpaper box: every line at its place and in its colour,
// read back off the screen in a font whose glyphs can be decoded.
#include <gtest/gtest.h>

#include <string>

#include "codeadd/code_generator.h"
#include "platform/screen.h"
#include "shell/dialogs.h"
#include "shell/shell_fixture.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

// Runs CodeGenerator headless for a named kind, then reads the finished screen back and compares
// it with tables of expected text, position and colour. The screen is read only after the run
// returns, so the box must still be drawn there. The five kinds in Kinds share one test driven by
// BoxLines, while Wallpaper has its own test because its labels stand in two columns beside check
// boxes.
struct BoxLine {
    const char* Kind;  // "" for every kind
    int X, Y;
    const char* Text;
    int Colour;
};
// Rows are looked up by Y alone, so a kind must not have two entries at the same Y, the shared
// ones at 55 and 140 included. Text is compared character for character, spelling and double
// spaces too. Descriptions start at X 55 in colour 226, SUB and array lines at X 65 in colour 248.
constexpr BoxLine BoxLines[] = {
    {"", 103, 55, "Utility Version 2", 28},  // every kind's title and prompt, centred
    {"", 81, 140, "Press any key to continue", 124},
    {"Sprite", 55, 70, "This code searches for all files", 226},
    {"Sprite", 55, 80, "with a given extension, and loads", 226},
    {"Sprite", 55, 90, "them into the Tile array.  KUDRA", 226},
    {"Sprite", 55, 100, "added as well, may be removed", 226},
    {"Sprite", 55, 110, "if tiles aren't saved using KUDRA", 226},
    {"Sprite", 65, 120, "SUB LoadTiles", 248},
    {"Sprite", 65, 130, "Tile(Arsize, NumTiles)", 248},
    {"Font", 55, 70, "This code will load a font into", 226},
    {"Font", 55, 80, "FontData STRING array. Use - and", 226},
    {"Font", 55, 90, "'+' to fade the font up and down", 226},
    {"Font", 65, 100, "SUB Font (Text$, x, y, colr%)", 248},
    {"Font", 65, 110, "SUB LoadFont (Fon$)", 248},
    {"Map", 55, 70, "This code will load a map into", 226},
    {"Map", 55, 80, "the Map(MapX,MapY) array", 226},
    {"Map", 65, 100, "SUB LoadMap (Map$)", 248},
    {"Pal", 55, 70, "Like all the others, this code", 226},
    {"Pal", 55, 80, "will load a .pal and change the", 226},
    {"Pal", 55, 90, "colors. Array nessesary for", 226},
    {"Pal", 55, 100, "Fading the screen", 226},
    {"Pal", 65, 110, "SUB LoadPal (Pal$)", 248},
    {"Pal", 65, 120, "PalArray(0 to 255,1 to 3)", 248},
    {"Fade", 55, 70, "Cool new one sub fade rountin to", 226},
    {"Fade", 55, 80, "fade the screen in and out and a", 226},
    {"Fade", 55, 90, "given speed.", 226},
    {"Fade", 65, 100, "SUB Fade (InOut$, speed)", 248},
    {"Fade", 65, 110, "SUB Delay (howlong!)", 248},
};
// Every kind's box also has its title and the prompt, centred.

constexpr const char* Kinds[] = {"Sprite", "Font", "Map", "Pal", "Fade"};

TEST(GeneratorBox, EachKindsLinesAtTheirPlacesAndColours) {
    for (const std::string kind : Kinds) {
        const PlayResult r = testing::Headless("wait 1\n", [&] {
            SetMenuStrings();
            InstallErrorTrap();
            MouseDriver(0);
            MouseDriver(1);
            CodeGenerator(kind);
        });
        // A failed run ends the whole test here, since the screen checks below would have no
        // finished box to read; the kinds after it are then not tried.
        ASSERT_EQ(r.Status, 0) << kind << ": " << r.Message;
        EXPECT_EQ(Shared.EntryMode, "Sourcer");
        for (const BoxLine& line : BoxLines) {
            // The loop variable is a std::string, so this compares contents, not pointers. For
            // "Map" it keeps the two shared rows and the three marked "Map".
            if (line.Kind != kind && line.Kind[0] != '\0') continue;
            const testing::ReadText read = testing::ReadLine(line.Y, 24, 54, 252);
            EXPECT_EQ(read.Text, line.Text) << kind << " y " << line.Y;
            EXPECT_EQ(read.X, line.X) << kind << " " << line.Text;
            EXPECT_EQ(read.Colours[2], line.Colour) << kind << " " << line.Text;
        }
    }
}

// One check box with its label: both share Y, BoxX is the left edge of the box, and Colour is that
// of the label's text.
struct PresetLine {
    const char* Label;
    int LabelX, Y, Colour, BoxX;
};
constexpr PresetLine PresetLines[] = {
    {"Red", 83, 65, 4, 75},        {"Blue", 83, 75, 1, 75},        {"Green", 83, 85, 240, 75},
    {"Yellow", 83, 95, 210, 75},   {"Magenta", 83, 105, 5, 75},    {"Wood", 160, 65, 190, 150},
    {"Cyan", 160, 75, 142, 150},   {"Concrete", 160, 85, 118, 150}, {"Lt. Blue", 160, 95, 106, 150},
    {"Normal", 160, 105, 130, 150}};

TEST(GeneratorBox, TheWallpaperBoxLabelsAndCheckBoxes) {
    const PlayResult r = testing::Headless("wait 1\n", [&] {
        SetMenuStrings();
        InstallErrorTrap();
        MouseDriver(0);
        MouseDriver(1);
        CodeGenerator("Wallpaper");
    });
    ASSERT_EQ(r.Status, 0) << r.Message;
    const testing::ReadText title = testing::ReadLine(55, 24, 54, 252);
    EXPECT_EQ(title.Text, "Which new Color:");
    EXPECT_EQ(title.X, 106);
    EXPECT_EQ(title.Colours[2], 226);
    for (const PresetLine& p : PresetLines) {
        // Two labels share each row, so the read must stop where this one ends, at 6 pixels a
        // character. "Red" spans 83 to 101, well short of "Wood" at 160.
        const int right = p.LabelX + 6 * static_cast<int>(std::string(p.Label).size());
        const testing::ReadText read = testing::ReadLine(p.Y, 24, p.LabelX, right);
        EXPECT_EQ(read.Text, p.Label);
        EXPECT_EQ(read.X, p.LabelX) << p.Label;
        EXPECT_EQ(read.Colours[2], p.Colour) << p.Label;
        EXPECT_EQ(Point(p.BoxX, p.Y), 21) << p.Label << ": the sunken frame";
        // The frame's opposite corner has another colour than its top left. For Red the three
        // points are (75, 65), (81, 71) and, inside the frame, (78, 68).
        EXPECT_EQ(Point(p.BoxX + 6, p.Y + 6), 27) << p.Label;
        EXPECT_EQ(Point(p.BoxX + 3, p.Y + 3), 15) << p.Label << ": the white face";
    }
}

}  // namespace
}  // namespace moxil
