// moxil-play SCRIPT: runs the suite headless in the current directory, fed by SCRIPT.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/script_backend.h"
#include "shell/main/program.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: moxil-play SCRIPT\n");
        return 2;
    }
    // Binary mode hands the script's bytes over unchanged, with no newline translation on
    // platforms that do it.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "moxil-play: cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream text;
    // An empty script inserts nothing and sets the stream's failbit, yet str() still returns an
    // empty string to play.
    text << in.rdbuf();
    const moxil::PlayResult result = moxil::PlayScript(text.str(), &moxil::RunProgram, argv[1]);
    if (!result.Message.empty()) std::fprintf(stderr, "moxil-play: %s\n", result.Message.c_str());
    return result.Status;
}
