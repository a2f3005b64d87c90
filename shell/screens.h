// The screens around the editors: the welcome box at start and the credits at the end. The
// help and about screens will join them here.
#pragma once

namespace moxil {

// The welcome box over whatever the screen shows; returns after any key.
void Welcome();

// Fades to the credits, fades them in, and ends the program after any key.
[[noreturn]] void Credits();

}  // namespace moxil
