// moxil [--square-pixels] [DIR]: the suite in a window, started in its start directory.
#include "app/command_line.h"
#include "app/program.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
    using namespace moxil;
    const CommandLine line = ParseCommandLine(ProgramKind::Window, argc, argv);
    if (const auto status = StartUp(ProgramKind::Window, line)) return *status;
    WindowOptions options;
    options.Shape = line.SquarePixels ? PixelShape::Square : PixelShape::Tall;
    return RunInWindow(&RunProgram, options);
}
