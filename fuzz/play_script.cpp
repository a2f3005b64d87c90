// moxil-play scripts themselves: any text is run as a script against a small program that polls
// the mouse and the keys and draws what it is given, the way the suite's loops do. The harness
// either runs it or refuses it with a message naming a line; it never crashes or hangs. Inputs
// whose screenshots would be written outside the scratch directory are passed over, so the
// target writes nowhere else.
#include <sstream>

#include "fuzz_harness.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/script_backend.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {

// Whether every "shot" names a plain file in the current directory.
bool ShotsStayHere(const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.find("shot") != std::string::npos && line.find_first_of("/\\") != std::string::npos) return false;
    return true;
}

// Polls without end, painting the pointer's pixel in the colour of the last key.
[[noreturn]] void Program() {
    int colour = 1;
    for (;;) {
        const std::string key = InKey();
        if (!key.empty()) colour = static_cast<unsigned char>(key.back());
        const MouseStatus mouse = MouseReadStatus();
        if (mouse.Buttons) PSet(mouse.X / 2, mouse.Y, colour);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (!ShotsStayHere(script)) return 0;
    // Run inside the scratch directory, where the screenshots go; back out for the fuzzer, which
    // names its inputs relative to where it was started.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(ScratchDirectory());
    const PlayResult result = PlayScript(script, &Program, "fuzzed");
    std::filesystem::current_path(previous);
    Check(result.Status == 0 || result.Message.rfind("fuzzed:", 0) == 0, "a refusal names the script line");
    return 0;
}
