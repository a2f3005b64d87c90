// A real moxil-play saving a tile, killed at every step of its saves: the file under the user's
// name is always one whole tile, the old one or the new one, and the next save clears whatever a
// killed save left beside it. The steps are the save's own system calls, found in a traced run
// and each killed at its entry by strace, so every run is killed at the same moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The system calls a save makes, and those that may stand next to one.
constexpr const char* TracedCalls = "openat,write,close,fsync,fdatasync,unlink,unlinkat,rename,renameat,renameat2,fchmod";

// Into Pixova, a cell painted, then `saves` saves of pic.til through File, Save Tile.
std::string SavingScript(int saves) {
    std::string script = "wait 1\nkey Space\nwait 1\nclick 10 5\nwait 0.3\nmove 8 18\nwait 0.3\nclick 8 18\nwait 2\n"
                         "click 107 187\nwait 0.6\nclick 17 25\nwait 0.4\n";
    for (int i = 0; i < saves; ++i)
        script += "click 10 5\nwait 0.3\nmove 20 38\nwait 0.3\nclick 20 38\nwait 0.5\nclick 100 55\ntype pic.til\n"
                  "key Enter\nwait 0.5\n";
    return script;
}

struct Outcome {
    bool Killed = false;
    int Status = -1;  // the exit status when not killed
};

// Runs `argv` in the current directory and waits for it.
Outcome RunCommand(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // strace ends the way its program ended: killed by the signal it sent.
    if (WIFSIGNALED(status)) return {true, -1};
    return {false, WEXITSTATUS(status)};
}

int Play(const std::string& script) {
    TempDir::Write("run.play", script);
    return RunCommand({MOXIL_PLAY_PATH, "run.play"}).Status;
}

void CopyWorkspace() {
    for (const auto& entry : fs::directory_iterator(MOXIL_WORKSPACE_DIR))
        if (!entry.path().filename().string().ends_with(".saving"))
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
}

// One moment to kill at: the `nth` call of `call` (counted from 1) in the program's main thread.
struct Moment {
    std::string Call;
    int Nth;
    std::string Line;  // the traced line, for messages
};

// The moments of every save in a trace: each call on the tile's sibling or its descriptor, and
// the three calls after each rename of it (the flush of its directory).
std::vector<Moment> SaveMoments(const std::string& trace) {
    static const std::regex line(R"(^(\d+) +(\w+)\((.*)$)");
    std::vector<Moment> moments;
    std::map<std::string, int> counts;
    std::string mainPid, siblingFd;
    int afterRename = 0;
    std::istringstream in(trace);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        if (mainPid.empty()) mainPid = m[1];
        if (m[1] != mainPid) continue;
        const std::string call = m[2], args = m[3];
        const int nth = ++counts[call];
        const bool onSibling = args.find("pic.til") != std::string::npos;
        const bool onFd = !siblingFd.empty() && (args.rfind(siblingFd + ",", 0) == 0 || args.rfind(siblingFd + ")", 0) == 0);
        if (onSibling || onFd || afterRename > 0) moments.push_back({call, nth, text});
        afterRename = onSibling && call.rfind("rename", 0) == 0 ? 3 : afterRename - 1;
        if (onFd && call == "close") siblingFd.clear();
        if (onSibling && call == "openat" && args.find("O_CREAT") != std::string::npos) {
            const size_t eq = args.rfind("= ");
            if (eq != std::string::npos) siblingFd = args.substr(eq + 2);
        }
    }
    return moments;
}

TEST(KilledSave, TheFileIsAlwaysWholeAndTheNextSaveClearsWhatWasLeft) {
#ifndef MOXIL_STRACE_PATH
    GTEST_SKIP() << "strace is not installed";
#else
    // Two saves over an old tile, traced: the tile they save and the moments of their steps.
    const std::string old = std::string(1, '\xFD') + std::string(362, '\x07');
    std::string saved, trace;
    {
        TempDir dir;
        CopyWorkspace();
        TempDir::Write("pic.til", old);
        TempDir::Write("run.play", SavingScript(2));
        const Outcome traced = RunCommand({MOXIL_STRACE_PATH, "-f", "-qq", "-o", "trace.log", "-e",
                                    std::string("trace=") + TracedCalls, MOXIL_PLAY_PATH, "run.play"});
        ASSERT_FALSE(traced.Killed);
        ASSERT_EQ(traced.Status, 0);
        saved = TempDir::Read("pic.til");
        ASSERT_EQ(saved.size(), 363u);
        trace = TempDir::Read("trace.log");
    }
    const std::vector<Moment> moments = SaveMoments(trace);
    // Per save: the stale sibling's removal, its making, writing, flushing and closing, the rename
    // and the directory's flush after it. Both saves are in the trace.
    const auto renames = std::count_if(moments.begin(), moments.end(), [](const Moment& m) {
        return m.Call.rfind("rename", 0) == 0;
    });
    ASSERT_EQ(renames, 2) << trace;

    for (const Moment& at : moments) {
        SCOPED_TRACE("killed at the entry of " + at.Line);
        TempDir dir;
        CopyWorkspace();
        TempDir::Write("pic.til", old);
        TempDir::Write("run.play", SavingScript(2));
        const std::string inject = "inject=" + at.Call + ":signal=SIGKILL:when=" + std::to_string(at.Nth);
        const Outcome killed = RunCommand({MOXIL_STRACE_PATH, "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + at.Call,
                                    "-e", inject, MOXIL_PLAY_PATH, "run.play"});
        EXPECT_TRUE(killed.Killed) << "the run ended by itself (" << killed.Status << ")";
        const std::string now = TempDir::Read("pic.til");
        EXPECT_TRUE(now == old || now == saved) << now.size() << " bytes under the name";
        // A save cut short leaves at most its hidden sibling, never listed.
        for (const std::string& name : ListFiles(".", "*.*")) EXPECT_FALSE(name.ends_with(".saving")) << name;
        ASSERT_EQ(Play(SavingScript(1)), 0);
        EXPECT_EQ(TempDir::Read("pic.til"), saved);
        EXPECT_FALSE(fs::exists(".pic.til.saving"));
    }
#endif
}

}  // namespace
}  // namespace moxil
