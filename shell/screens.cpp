// The welcome box and the credits screen.
#include "shell/screens.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/block_files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text_screen.h"
#include "shell/font_text.h"
#include "shell/palette.h"
#include "shell/widgets.h"

namespace moxil {

// The file is read into a buffer first, so a failed read returns before screen memory is touched.
// The copy is as long as the bytes read.
bool ShowScreenPicture(const std::string& name) {
    std::vector<uint8_t> bytes;
    if (!ReadScreenPicture(name, bytes)) return false;
    std::copy(bytes.begin(), bytes.end(), ScreenMemory());
    return true;
}
namespace {

struct TextLine {
    int Y, Colour;
    const char* Text;
};

// The welcome box's lines, centred; the last two are ramped.
constexpr TextLine WelcomeLines[] = {
    {45, 1, "Welcome to the Moxil"},
    {55, 1, "This set of editing Utilities"},
    {65, 1, "should be make it very easy to"},
    {75, 1, "create great graphics, cool fonts"},
    {85, 1, "and good maps.  In Addtion, MOXIL"},
    {95, 1, "will add the code required to"},
    {105, 1, "use each utility to a basic file."},
    {115, 4, "Press Any Key and Have Fun!"},
    {140, 158, "+Made by the Moxil team"},
    {150, 254, "-Version 2.1"},
};

constexpr TextLine CreditLines[] = {
    {10, 29, "-Moxil Graphics Editors"},
    {20, 29, "+Written by the Moxil team"},
    {130, 251, "+Special Thanx to:"},
    {140, 217, "-Everyone who drew the first tiles"},
    {150, 217, "-and walked the first maps"},
    {170, 241, "+Now go and make a game!"},
    {180, 241, "+The Moxil team"},
};

}  // namespace

void Welcome() {
    int16_t x1 = 50, y1 = 40, x2 = 265, y2 = 160;
    // ZoomBox takes its corners by reference and moves each one pixel inward, 50, 40 becoming 51,
    // 41, so the frame below uses literal coordinates instead.
    ZoomBox(x1, y1, x2, y2);
    // Style 0 fills the face, so it has to come before the inner frame and the text; style 1 draws
    // edges only.
    DrawBox(50, 40, 265, 160, 0);
    DrawBox(52, 42, 263, 158, 1);
    for (const TextLine& line : WelcomeLines) Font(line.Text, -1, line.Y, line.Colour);
    WaitForKey();  // the mouse is not used here
}

void Credits() {
    MouseDriver(2);
    // Speed 5 has no pause, so the 64 steps run straight through. The page is then drawn while the
    // display is dark.
    Fade("Out", 5);
    ClearScreen(0);
    for (const TextLine& line : CreditLines) Font(line.Text, -1, line.Y, line.Colour);
    // The colours rise to PalArray, not to whatever the display showed before the fade out.
    Fade("in", 5);
    WaitForKey();
    EndProgram();
}

}  // namespace moxil
