// A real moxil-play saving a tile over and over, killed at random moments: the file under the
// user's name is always one whole tile, the old one or the new one, and the next save clears
// whatever a killed save left beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Into Pixova, a cell painted, then `saves` saves of pic.til through File, Save Tile.
std::string SavingScript(int saves) {
    std::string script = "wait 1\nkey Space\nwait 1\nclick 10 5\nwait 0.3\nmove 8 18\nwait 0.3\nclick 8 18\nwait 2\n"
                         "click 107 187\nwait 0.6\nclick 17 25\nwait 0.4\n";
    for (int i = 0; i < saves; ++i)
        script += "click 10 5\nwait 0.3\nmove 20 38\nwait 0.3\nclick 20 38\nwait 0.5\nclick 100 55\ntype pic.til\n"
                  "key Enter\nwait 0.5\n";
    return script;
}

// Runs moxil-play on `script` in the current directory; with a delay, kills it after that long.
// The exit status, or -1 when it was killed.
int Play(const std::string& script, std::chrono::microseconds killAfter = {}) {
    TempDir::Write("run.play", script);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(MOXIL_PLAY_PATH, MOXIL_PLAY_PATH, "run.play", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void CopyWorkspace() {
    for (const auto& entry : fs::directory_iterator(MOXIL_WORKSPACE_DIR))
        if (!entry.path().filename().string().ends_with(".saving"))
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
}

TEST(KilledSave, TheFileIsAlwaysWholeAndTheNextSaveClearsWhatWasLeft) {
    // The tile the script saves, made by one run to its end.
    std::string saved;
    std::chrono::microseconds runTime{};
    {
        TempDir dir;
        CopyWorkspace();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Play(SavingScript(40)), 0);
        runTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        saved = TempDir::Read("pic.til");
        ASSERT_EQ(saved.size(), 363u);
    }
    const std::string old = std::string(1, '\xFD') + std::string(362, '\x07');
    std::mt19937 random(19);
    // Kills within the first run's time; a busy machine may make a later run faster or slower.
    std::uniform_int_distribution<long> moment(1, runTime.count() / 2);
    int killedMidway = 0;
    for (int round = 0; round < 100; ++round) {
        TempDir dir;
        CopyWorkspace();
        TempDir::Write("pic.til", old);
        const auto at = std::chrono::microseconds(moment(random));
        if (Play(SavingScript(40), at) == -1) ++killedMidway;
        const std::string now = TempDir::Read("pic.til");
        EXPECT_TRUE(now == old || now == saved) << "round " << round << ", killed after " << at.count()
                                                << " us: " << now.size() << " bytes under the name";
        // A save that may have been cut short leaves at most its hidden sibling, never listed.
        for (const std::string& name : ListFiles(".", "*.*")) EXPECT_FALSE(name.ends_with(".saving")) << name;
        ASSERT_EQ(Play(SavingScript(1)), 0);
        EXPECT_EQ(TempDir::Read("pic.til"), saved);
        EXPECT_FALSE(fs::exists(".pic.til.saving")) << "round " << round;
    }
    EXPECT_GT(killedMidway, 33) << "the kills came before the runs ended";
}

}  // namespace
}  // namespace moxil
