// The suite's main routine, shared by the window program and the script player.
#pragma once

namespace moxil {

void RunProgram();

// Puts every subsystem's program-wide state back to its start values (the platform has a reset
// of its own), so that many runs can share one process.
void ResetProgramState();
// The start-up before the welcome box: fresh state, the error handler, the graphics screen, the
// start directory, and the interface font and palette read from it.
void SetUpProgram();

}  // namespace moxil
