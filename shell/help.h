// The editors' help pages: a framed box over the middle of the screen with a fixed page of text,
// shown until a key is pressed, the screen under it restored afterwards.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace moxil {

// One line of a page, drawn with Font (x -1 centres it).
struct HelpLine {
    const char* Text;
    int16_t X, Y, Colour;
};

// "Glyvane", "Terrano" (two pages) or "Pixova"; any other name shows the empty frame.
void ShowHelp(const std::string& name);
// Any other page in the same box, shown the same way.
void ShowHelpPage(std::span<const HelpLine> page);
// The page of the keys an editor has beyond those its help page lists (F1 in the editor):
// "Pixova", "Glyvane" or "Terrano".
void ShowMoreKeys(const std::string& editor);

}  // namespace moxil
