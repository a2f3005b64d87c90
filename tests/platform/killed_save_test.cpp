// A real moxil-play saving a tile, killed at every step of its saves: the file under the user's
// name is always one whole tile, the old one or the new one, and the next save clears whatever a
// killed save left beside it. The steps are the save's own system calls, found in a traced run
// and each killed at its entry by strace, so every run is killed at the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/kill_at.h"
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

int Play(const std::string& script) {
    TempDir::Write("run.play", script);
    return testing::RunCommand({MOXIL_PLAY_PATH, "run.play"}).Status;
}

void CopyWorkspace() {
    for (const auto& entry : fs::directory_iterator(MOXIL_WORKSPACE_DIR))
        if (!entry.path().filename().string().ends_with(".saving"))
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
}

#ifdef MOXIL_STRACE_PATH
// The moments of every save in a trace: each call on the tile's sibling or its descriptor, and
// the three calls after each rename of it (the flush of its directory).
std::vector<testing::CallMoment> SaveMoments(const std::vector<testing::CallMoment>& calls) {
    std::vector<testing::CallMoment> moments;
    std::string siblingFd;
    int afterRename = 0;
    for (const testing::CallMoment& c : calls) {
        const bool onSibling = c.Args.find("pic.til") != std::string::npos;
        const bool onFd = !siblingFd.empty() && (c.Args.rfind(siblingFd + ",", 0) == 0 || c.Args.rfind(siblingFd + ")", 0) == 0);
        if (onSibling || onFd || afterRename > 0) moments.push_back(c);
        afterRename = onSibling && c.Call.rfind("rename", 0) == 0 ? 3 : afterRename - 1;
        if (onFd && c.Call == "close") siblingFd.clear();
        if (onSibling && c.Call == "openat" && c.Args.find("O_CREAT") != std::string::npos) {
            const size_t eq = c.Args.rfind("= ");
            if (eq != std::string::npos) siblingFd = c.Args.substr(eq + 2);
        }
    }
    return moments;
}
#endif

TEST(KilledSave, TheFileIsAlwaysWholeAndTheNextSaveClearsWhatWasLeft) {
#ifndef MOXIL_STRACE_PATH
    GTEST_SKIP() << "strace is not installed";
#else
    // Two saves over an old tile, traced: the tile they save and the moments of their steps.
    const std::string old = std::string(1, '\xFD') + std::string(362, '\x07');
    std::string saved;
    std::vector<testing::CallMoment> calls;
    {
        TempDir dir;
        CopyWorkspace();
        TempDir::Write("pic.til", old);
        TempDir::Write("run.play", SavingScript(2));
        testing::RunOutcome traced;
        calls = testing::TraceCalls({MOXIL_PLAY_PATH, "run.play"}, TracedCalls, traced);
        ASSERT_FALSE(traced.Killed);
        ASSERT_EQ(traced.Status, 0);
        saved = TempDir::Read("pic.til");
        ASSERT_EQ(saved.size(), 363u);
    }
    const std::vector<testing::CallMoment> moments = SaveMoments(calls);
    // Per save: the stale sibling's removal, its making, writing, flushing and closing, the rename
    // and the directory's flush after it. Both saves are in the trace.
    const auto renames = std::count_if(moments.begin(), moments.end(), [](const testing::CallMoment& m) {
        return m.Call.rfind("rename", 0) == 0;
    });
    ASSERT_EQ(renames, 2);

    for (const testing::CallMoment& at : moments) {
        SCOPED_TRACE("killed at the entry of " + at.Line);
        TempDir dir;
        CopyWorkspace();
        TempDir::Write("pic.til", old);
        TempDir::Write("run.play", SavingScript(2));
        EXPECT_TRUE(testing::KilledAt({MOXIL_PLAY_PATH, "run.play"}, at)) << "the run ended by itself";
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
