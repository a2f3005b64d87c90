// A real X server of the tests' own (Xvfb) for the life of a test suite, on a display no other
// test process uses; Name stays empty where Xvfb cannot be run.
#pragma once
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace moxil::testing {

// An Xvfb for the life of the test suite. Test processes run side by side, as do other
// checkouts' tests: the server picks a free display itself and names it once it takes connections.
class XvfbServer {
public:
    // `option`, when given, is one more argument for the server (as "-extension NAME").
    XvfbServer(int width, int height, const char* option = nullptr, const char* value = nullptr) {
        int told[2];
        if (pipe(told) != 0) return;
        Pid = fork();
        if (Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with the tests, however they end
            close(told[0]);
            const std::string fd = std::to_string(told[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            if (option)
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                       "-noreset", option, value, static_cast<char*>(nullptr));
            else
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                       "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(told[1]);
        // The number and a newline once the server listens; nothing when it cannot start.
        std::string number;
        char c = 0;
        while (Pid > 0 && read(told[0], &c, 1) == 1 && c != '\n') number += c;
        close(told[0]);
        if (!number.empty()) Name = ":" + number;
    }
    ~XvfbServer() {
        if (Pid <= 0) return;
        kill(Pid, SIGTERM);
        waitpid(Pid, nullptr, 0);
    }
    std::string Name;  // empty when no server could be started

private:
    pid_t Pid = -1;
};

}  // namespace moxil::testing
