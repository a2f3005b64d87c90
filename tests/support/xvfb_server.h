// A real X server of the tests' own (Xvfb) for the life of a test suite, on a display no other
// test process uses; Name stays empty where Xvfb cannot be run.
#pragma once
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace moxil::testing {

// An Xvfb for the life of the test suite. Test processes run side by side, so each starts its
// search for a free display at a place of its own and moves on when a server is already there.
class XvfbServer {
public:
    // `option`, when given, is one more argument for the server (as "-extension NAME").
    XvfbServer(int width, int height, const char* option = nullptr, const char* value = nullptr) {
        const int first = 200 + static_cast<int>(getpid() % 500);
        for (int display = first; display < first + 20 && Name.empty(); ++display) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            if (Exists(socket) || Exists("/tmp/.X" + std::to_string(display) + "-lock")) continue;
            if (!Start(display, socket, width, height, option, value)) return;  // no Xvfb here at all
        }
    }
    ~XvfbServer() {
        if (Pid <= 0) return;
        kill(Pid, SIGTERM);
        waitpid(Pid, nullptr, 0);
    }
    std::string Name;  // empty when no server could be started

private:
    static bool Exists(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    // Starts a server on `display`; false when Xvfb cannot be run. Name is set once it listens.
    bool Start(int display, const std::string& socket, int width, int height, const char* option, const char* value) {
        const std::string name = ":" + std::to_string(display);
        Pid = fork();
        if (Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with the tests, however they end
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            if (option)
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                       option, value, static_cast<char*>(nullptr));
            else
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                       static_cast<char*>(nullptr));
            _exit(127);
        }
        if (Pid < 0) return false;
        for (int i = 0; i < 400; ++i) {
            int status = 0;
            if (waitpid(Pid, &status, WNOHANG) == Pid) {
                Pid = -1;
                return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
            }
            if (Exists(socket)) {
                Name = name;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return true;
    }
    pid_t Pid = -1;
};

}  // namespace moxil::testing
