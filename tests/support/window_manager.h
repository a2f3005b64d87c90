// A window manager on an X server of the tests' own, for the tests that need one (full screen).
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/run_program.h"

namespace moxil::testing {

// A window manager (openbox, which does full screen as desktops do) on a server of the tests', for
// the life of the object; Running stays false where none can be run or it never takes the screen.
class WindowManager {
public:
    explicit WindowManager(const std::string& display) {
        Pid = fork();
        if (Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            setenv("DISPLAY", display.c_str(), 1);
            // Its notes about menus it does not find are not the tests'.
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (Pid < 0) return;
        // It has taken the screen once the root window names it.
        for (int i = 0; i < 200 && !Running; ++i) {
            int status = 0;
            if (waitpid(Pid, &status, WNOHANG) == Pid) {
                Pid = -1;
                return;
            }
            const ProgramRun check =
                RunProgram("xprop", {"-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"});
            Running = check.Status == 0 && check.Out.find("window id") != std::string::npos;
            if (!Running) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    ~WindowManager() {
        if (Pid <= 0) return;
        kill(Pid, SIGTERM);
        waitpid(Pid, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Running = false;

private:
    pid_t Pid = -1;
};

}  // namespace moxil::testing
