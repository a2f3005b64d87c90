// The main screen: the shared defaults set before every visit to it, the wallpaper and icons
// built from the interface files, and switching to an editor.
#pragma once
#include <string>

namespace moxil {

// Menu strings and the editors' shared defaults, set every time the main screen is rebuilt.
void InitShared();
// Loads the interface pictures, cuts the icons, draws the wallpaper and menu bar, resets the mouse.
void DrawMainScreen();
// The "Changing to" box, a fade-out, then the editor until it returns.
void ChangeTo(const std::string& name);

}  // namespace moxil
