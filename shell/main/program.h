// The suite's main routine, shared by the window program and the script player.
#pragma once

namespace moxil {

void RunProgram();

}  // namespace moxil
