// Help pages as tables of lines; each line goes through Font, so a leading "+" or "-" is a ramp.
#include "shell/help.h"

#include "shell/font_text.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// A first column of -1 centres the line: the 23-character title gets x = 150 - 23 * 5.5 / 2 =
// 86.75, rounded to 87. The "+" and "-" rows double their sign because Font strips the first as
// the ramp prefix and draws the second. Their 227 drops to 219, so the ramp runs over 219..226.
constexpr HelpLine GlyvanePage[] = {
    {"Welcome to Glyvane Help", -1, 40, 192},
    {"Here are the Key:", -1, 55, 4},
    {">..........Move Cursor Right", 60, 65, 1},
    {"<..........Move Cursor Left", 60, 75, 1},
    {"^..........Move Cursor Up", 60, 85, 1},
    {"&..........Move Cursor Down", 60, 95, 1},
    {"6 or B.....Move Letter Right", 60, 105, 1},
    {"4 or V.....Move Letter Left", 60, 115, 1},
    {"SPACE......Toggel Bit", 60, 125, 1},
    {"++..........Fade Up*", 60, 135, 227},
    {"--..........Fade Down*", 60, 145, 227},
    {"* when previewing", 60, 165, 1},
};

// Rows are 8 pixels high, so the last one, at y = 170, ends at 177, just above the inner frame's
// edge at 178; a further row needs another page.
constexpr HelpLine TerranoPage1[] = {
    {"Welcome to Terrano Help", -1, 40, 192},
    {"Here are the Key:  (Page 1)", -1, 50, 4},
    {">..........Move Cursor Right", 60, 60, 1},
    {"<..........Move Cursor Left", 60, 70, 1},
    {"^..........Move Cursor Up", 60, 80, 1},
    {"&..........Move Cursor Down", 60, 90, 1},
    {"6..........Move Map Right", 60, 100, 1},
    {"4..........Move Map Left", 60, 110, 1},
    {"2..........Move Map Down", 60, 120, 1},
    {"8..........Move Map Up", 60, 130, 1},
    {"SPACE......Put Tile", 60, 140, 1},
    {"Enter......Choose Tile", 60, 150, 1},
    {"R..........Resize Map", 60, 160, 1},
    {"U..........Get Tile Under Cursor", 60, 170, 1},
};

constexpr HelpLine TerranoPage2[] = {
    {"Welcome to Terrano Help", -1, 40, 192},
    {"(Page 2)", -1, 50, 4},
    {"  Directory is the directory", 60, 60, 224},
    {"where the tiles that are to ", 60, 70, 224},
    {"be loaded so the maps don't get", 60, 80, 224},
    {"funktifed.", 60, 90, 224},
    {"  The Tile Dimension, that's", 60, 100, 4},
    {"the heigth and width of the Tile", 60, 110, 4},
    {"  Finally, what everyone has,", 60, 120, 240},
    {"wanted...NO MORE KUDRA.     ", 60, 130, 240},
};

// Text does not wrap. The longest line here has 33 characters, so its last glyph starts at 60 + 32
// * 6 = 252, close to the inner frame's edge at 258.
constexpr HelpLine PixovaPage[] = {
    {"Welcome to Pixova Help", -1, 40, 192},
    {"Suggestions", -1, 50, 4},
    {"No more saving in KUDRA. Unless", 60, 60, 4},
    {"you want to.  It's slightly", 60, 70, 4},
    {"confusing yet is nicely orginized", 60, 80, 4},
    {"Paste: Click point to paste", 60, 90, 1},
    {"       selection.", 60, 100, 1},
    {"Copy and Cut: Click two points", 60, 110, 1},
    {"       to make a boxed selection", 60, 120, 1},
    {"F9: Change Directory", 60, 130, 1},
    {"All Shapes: click any two points", 60, 140, 240},
};

void DrawHelpFrame() {
    DrawBox(50, 35, 260, 180, 0);
    DrawBox(52, 37, 258, 178, 1);
}

void DrawPage(std::span<const HelpLine> page) {
    for (const HelpLine& line : page) {
        // Font writes back through its references, removing the prefix and moving x and colour, so
        // each line is drawn from copies and the constant tables stay intact.
        std::string text = line.Text;
        int16_t x = line.X, y = line.Y, colour = line.Colour;
        Font(text, x, y, colour);
    }
}

// Must be paired with CloseHelpBox: the pointer is hidden before the background is taken, so that
// it is not saved with it, and stays hidden until the close.
void OpenHelpBox() {
    MouseDriver(2);
    Backdrop(50, 35, 260, 180, BackdropOp::Get);
    int16_t x1 = 50, y1 = 35, x2 = 260, y2 = 180;
    ZoomBox(x1, y1, x2, y2);
    DrawHelpFrame();
}

void CloseHelpBox() {
    WaitForKey();
    Backdrop(50, 35, 0, 0, BackdropOp::Put);
    MouseDriver(1);
}

}  // namespace

// A name that matches no page still opens the box, which stays empty until a key is pressed.
void ShowHelp(const std::string& name) {
    OpenHelpBox();
    if (name == "Glyvane") {
        DrawPage(GlyvanePage);
    } else if (name == "Terrano") {
        DrawPage(TerranoPage1);
        WaitForKey();
        // The frame is drawn again over page 1 without another Backdrop Get, which would save the
        // help box instead of the screen behind it.
        DrawHelpFrame();
        DrawPage(TerranoPage2);
    } else if (name == "Pixova") {
        DrawPage(PixovaPage);
    }
    CloseHelpBox();
}

void ShowHelpPage(std::span<const HelpLine> page) {
    OpenHelpBox();
    DrawPage(page);
    CloseHelpBox();
}

}  // namespace moxil
