// moxil: the suite in a window.
#include "platform/sdl/sdl_backend.h"
#include "shell/main/program.h"

int main() { return moxil::RunInWindow(&moxil::RunProgram); }
