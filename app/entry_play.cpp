// moxil-play SCRIPT [DIR]: runs the suite headless in its start directory, fed by SCRIPT.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/script_backend.h"

int main(int argc, char** argv) {
    using namespace moxil;
    const CommandLine line = ParseCommandLine(ProgramKind::Play, argc, argv);
    // The script is read first: a relative name means the directory it was typed in.
    std::stringstream text;
    if (line.Error.empty() && !line.Help && !line.Version) {
        std::ifstream in(line.Script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "moxil-play: cannot read %s\n", line.Script.c_str());
            return 2;
        }
        text << in.rdbuf();
    }
    if (const auto status = StartUp(ProgramKind::Play, line)) return *status;
    const PlayResult result = PlayScript(text.str(), &RunProgram, line.Script);
    if (!result.Message.empty()) std::fprintf(stderr, "moxil-play: %s\n", result.Message.c_str());
    return result.Status;
}
