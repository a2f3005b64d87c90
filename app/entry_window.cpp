// moxil [--square-pixels] [DIR]: the suite in a window, started in its start directory. The window
// is opened before the start directory is chosen, so a start without a display makes nothing.
#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
    using namespace moxil;
    const CommandLine line = ParseCommandLine(ProgramKind::Window, argc, argv);
    if (const auto status = AnswerOptions(ProgramKind::Window, line)) return *status;
    WindowOptions options;
    options.Shape = line.SquarePixels ? PixelShape::Square : PixelShape::Tall;
    std::string error;
    const std::unique_ptr<SdlBackend> window = SdlBackend::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "moxil: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    if (const auto status = EnterStartDir(ProgramKind::Window, line)) return *status;
    return RunInWindow(*window, &RunProgram);
}
