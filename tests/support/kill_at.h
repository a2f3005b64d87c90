// Kills a program at a chosen system call, the same moment in every run: a traced run lists the
// calls its main thread makes, and strace kills a later run at the entry of one of them. For tests
// of what a program killed part-way through a save leaves behind. Needs strace (MOXIL_STRACE_PATH).
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace moxil::testing {

struct RunOutcome {
    bool Killed = false;
    int Status = -1;  // the exit status when not killed
};

// Runs `argv` in the current directory and waits for it; its output goes nowhere when `quiet`.
inline RunOutcome RunCommand(const std::vector<std::string>& argv, bool quiet = false) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // strace ends the way its program ended: killed by the signal it sent.
    if (WIFSIGNALED(status)) return {true, -1};
    return {false, WEXITSTATUS(status)};
}

// One system call of a traced run: the `Nth` call of `Call` (counted from 1) in the main thread.
struct CallMoment {
    std::string Call;
    int Nth = 0;
    std::string Args;  // what the trace shows after the call's name and "("
    std::string Line;  // the traced line, for messages
};

#ifdef MOXIL_STRACE_PATH
// Runs `argv` under strace, tracing `calls` (a comma-separated list); the calls of its main
// thread in order, and the run's outcome.
inline std::vector<CallMoment> TraceCalls(const std::vector<std::string>& argv, const std::string& calls,
                                          RunOutcome& outcome, bool quiet = false) {
    const std::string log = (std::filesystem::temp_directory_path() / ("moxil-trace-" + std::to_string(::getpid()))).string();
    std::vector<std::string> traced = {MOXIL_STRACE_PATH, "-f", "-qq", "-o", log, "-e", "trace=" + calls};
    traced.insert(traced.end(), argv.begin(), argv.end());
    outcome = RunCommand(traced, quiet);
    const std::string text = TempDir::Read(log);
    std::filesystem::remove(log);

    static const std::regex line(R"(^(\d+) +(\w+)\((.*)$)");
    std::vector<CallMoment> moments;
    std::map<std::string, int> counts;
    std::string mainPid;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
        if (mainPid.empty()) mainPid = m[1];
        if (m[1] != mainPid) continue;
        moments.push_back({m[2], ++counts[m[2]], m[3], l});
    }
    return moments;
}

// Runs `argv` under strace, killed at the entry of `at`; whether it was killed there.
inline bool KilledAt(const std::vector<std::string>& argv, const CallMoment& at, bool quiet = false) {
    std::vector<std::string> traced = {MOXIL_STRACE_PATH, "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + at.Call,
                                       "-e", "inject=" + at.Call + ":signal=SIGKILL:when=" + std::to_string(at.Nth)};
    traced.insert(traced.end(), argv.begin(), argv.end());
    return RunCommand(traced, quiet).Killed;
}
#endif

}  // namespace moxil::testing
