// The screens around the editors: the interface picture the main screen starts from, the
// welcome box at start and the credits at the end.
#pragma once
#include <string>

namespace moxil {

// moxil.gfx's bytes into screen memory from its first byte; false (after the error) when it
// cannot be read, the screen then as it was.
bool ShowScreenPicture(const std::string& name);

// The welcome box over whatever the screen shows; returns after any key.
void Welcome();

// Fades to the credits, fades them in, and ends the program after any key.
[[noreturn]] void Credits();

}  // namespace moxil
