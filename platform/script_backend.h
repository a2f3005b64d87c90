// The headless backend and the script harness behind moxil-play and the tests. A script is one
// action a line (move, press, release, click, key, type, wait, shot, expect, expect-file, close); the
// program runs on a virtual clock and takes each action at its next input poll.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace moxil {

struct PlayResult {
    int Status = 0;       // 0 clean; non-zero for a failed check, a script error or a stuck program
    std::string Message;  // names the script line for every failure
    // Mouse actions the program did not read, taken as done (also written to stderr as they happen).
    std::vector<std::string> Notes = {};
};

// Runs `program` headless from the platform's start state, fed by `script` (the text of a
// script; `name` is used in messages). Returns when the script is over or the program ends.
PlayResult PlayScript(const std::string& script, const std::function<void()>& program,
                      const std::string& name = "script");

// Virtual seconds since midnight at which every headless run starts.
constexpr double ScriptStartTime = 12 * 3600.0;

}  // namespace moxil
