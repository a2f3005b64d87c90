// The editors' help pages: a framed box over the middle of the screen with a fixed page of text,
// shown until a key is pressed, the screen under it restored afterwards.
#pragma once
#include <string>

namespace moxil {

// "Glyvane", "Terrano" (two pages) or "Pixova"; any other name shows the empty frame.
void ShowHelp(const std::string& name);

}  // namespace moxil
