// moxil-convert's outputs of several files under kills and failures: a real moxil-convert
// replacing a directory of tiles, or a Tiled map and its tileset image, killed at random moments,
// always leaves exactly the old set or exactly the new one, and its next run clears what the
// killed one left; a failed conversion leaves the old set, or nothing under a new name.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "convert/file_sets.h"
#include "convert_fixture.h"
#include "platform/file_faults.h"
#include "platform/files.h"

namespace moxil::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs moxil-convert with `args`; with a delay, kills it after that long. The exit status, or
// -1 when it was killed.
int RunConverter(const std::vector<std::string>& args, std::chrono::microseconds killAfter = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(MOXIL_CONVERT_PATH)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(MOXIL_CONVERT_PATH, argv.data());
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

// The visible files of a directory (none starting with "."), name to bytes.
using FileSet = std::map<std::string, std::string>;
FileSet Visible(const fs::path& dir) {
    FileSet files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name[0] != '.' && entry.is_regular_file()) files[name] = TempDir::Read(entry.path().string());
    }
    return files;
}

std::vector<std::string> Hidden(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename().string());
    return names;
}

class KilledConversionTest : public ConvertTest {
protected:
    // A second tile directory: the workspace's tiles in the reverse order, so that every number
    // holds another picture.
    void SetUp() override {
        ConvertTest::SetUp();
        const std::vector<std::string> names = ListFilesLowerOrder("tiles", "*.til");
        fs::create_directory("other");
        for (size_t i = 0; i < names.size(); ++i)
            fs::copy_file(fs::path("tiles") / names[i], fs::path("other") / ("t" + std::to_string(100 + names.size() - i) + ".til"));
        Converts({"tiles", "old.png", "--size", "16"});
        Converts({"other", "new.png", "--size", "16"});
    }

    // The time a whole run takes, to kill within it.
    static std::chrono::microseconds RunTime(const std::vector<std::string>& args) {
        const auto start = Clock::now();
        EXPECT_EQ(RunConverter(args), 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    }
};

TEST_F(KilledConversionTest, ASheetReplacingADirectoryLeavesTheOldSetOrTheNew) {
    const std::vector<std::string> toNew = {"new.png", "out", "--size", "16"};
    ASSERT_EQ(RunConverter({"old.png", "out", "--size", "16"}), 0);
    Write("out/notes.txt", "the user's own file");
    const FileSet oldSet = Visible("out");
    const auto runTime = RunTime(toNew);
    const FileSet newSet = Visible("out");
    ASSERT_NE(oldSet, newSet);
    ASSERT_EQ(newSet.at("notes.txt"), "the user's own file");
    std::mt19937 random(29);
    std::uniform_int_distribution<long> moment(1, std::max(2L, static_cast<long>(runTime.count())));
    int killedMidway = 0;
    for (int round = 0; round < 100; ++round) {
        fs::remove_all("out");
        ASSERT_EQ(RunConverter({"old.png", "out", "--size", "16"}), 0);
        Write("out/notes.txt", "the user's own file");
        const auto at = std::chrono::microseconds(moment(random));
        if (RunConverter(toNew, at) == -1) ++killedMidway;
        const FileSet now = Visible("out");
        EXPECT_TRUE(now == oldSet || now == newSet) << "round " << round << ", killed after " << at.count() << " us";
        ASSERT_EQ(RunConverter(toNew), 0);
        EXPECT_EQ(Visible("out"), newSet) << "round " << round;
        EXPECT_EQ(Hidden("."), std::vector<std::string>{}) << "round " << round;
        EXPECT_EQ(Hidden("out"), std::vector<std::string>{}) << "round " << round;
    }
    EXPECT_GT(killedMidway, 25) << "the kills came before the runs ended";
}

TEST_F(KilledConversionTest, AMapReplacingATiledMapLeavesTheOldMapAndImageOrTheNew) {
    fs::create_directory("maps");
    const std::vector<std::string> toOld = {"world.map", "maps/world.tmx", "--tiles", "tiles"};
    const std::vector<std::string> toNew = {"world.map", "maps/world.tmx", "--tiles", "other"};
    ASSERT_EQ(RunConverter(toOld), 0);
    const FileSet oldSet = Visible("maps");
    const auto runTime = RunTime(toNew);
    const FileSet newSet = Visible("maps");
    ASSERT_EQ(oldSet.size(), 2u);
    ASSERT_EQ(newSet.size(), 2u) << "the old image is gone with the old map";
    ASSERT_NE(ImageNamedBy("maps/world.tmx"), oldSet.rbegin()->first);
    std::mt19937 random(31);
    std::uniform_int_distribution<long> moment(1, std::max(2L, static_cast<long>(runTime.count())));
    int killedMidway = 0;
    for (int round = 0; round < 100; ++round) {
        ASSERT_EQ(RunConverter(toOld), 0);
        ASSERT_EQ(Visible("maps"), oldSet);
        const auto at = std::chrono::microseconds(moment(random));
        if (RunConverter(toNew, at) == -1) ++killedMidway;
        // What a reader sees: the map, and the image it names, of one run.
        const std::string map = Bytes("maps/world.tmx"), image = ImageNamedBy("maps/world.tmx");
        const bool isOld = map == oldSet.at("world.tmx") && oldSet.count(image) && Bytes("maps/" + image) == oldSet.at(image);
        const bool isNew = map == newSet.at("world.tmx") && newSet.count(image) && Bytes("maps/" + image) == newSet.at(image);
        EXPECT_TRUE(isOld || isNew) << "round " << round << ", killed after " << at.count() << " us";
        ASSERT_EQ(RunConverter(toNew), 0);
        EXPECT_EQ(Visible("maps"), newSet) << "round " << round << ": an image no map names is removed";
        EXPECT_EQ(Hidden("maps"), std::vector<std::string>{}) << "round " << round;
    }
    EXPECT_GT(killedMidway, 25) << "the kills came before the runs ended";
}

// A disk that fails part-way: the fifth tile, or the map after its image.
TEST_F(KilledConversionTest, AFailedConversionLeavesTheOldSetOrNothing) {
    const auto failing = [](const char* file, const std::vector<std::string>& args) {
        InjectFileFault(FileFault::DiskFull, file);
        const convert::Outcome outcome = Convert(args);
        ClearFileFault();
        return outcome;
    };
    convert::Outcome outcome = failing("005.til", {"new.png", "fresh/out", "--size", "16"});
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_NE(outcome.Text.find("005.til: no space on the disk"), std::string::npos) << outcome.Text;
    EXPECT_FALSE(fs::exists("fresh")) << "nothing under a new name, not even the directory above it";
    EXPECT_EQ(Hidden("."), std::vector<std::string>{});

    Converts({"old.png", "out", "--size", "16"});
    const FileSet oldTiles = Visible("out");
    EXPECT_EQ(failing("005.til", {"new.png", "out", "--size", "16"}).Status, 1);
    EXPECT_EQ(Visible("out"), oldTiles);
    EXPECT_EQ(Hidden("."), std::vector<std::string>{});

    outcome = failing("new.tmx", {"world.map", "new.tmx", "--tiles", "tiles"});
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(ListFiles(".", "new*"), std::vector<std::string>{"new.png"}) << "no map and no image";
    Converts({"world.map", "w.json", "--tiles", "tiles"});
    const FileSet before = Visible(".");
    EXPECT_EQ(failing("w.json", {"world.map", "w.json", "--tiles", "other"}).Status, 1);
    EXPECT_EQ(Visible("."), before);
}

// A run killed between moving the old directory aside and putting the new one in its place
// (where the file system cannot exchange two names at once): the next run puts the old one back
// before it replaces it, so nothing the old directory held is lost.
TEST_F(KilledConversionTest, AnOldDirectoryLeftAsideIsPutBack) {
    fs::create_directory("." + std::string("out.old.saving"));
    Write(".out.old.saving/notes.txt", "kept");
    fs::create_directory(".out.saving");
    Write(".out.saving/001.til", "half a set");
    Converts({"new.png", "out", "--size", "16"});
    EXPECT_EQ(Bytes("out/notes.txt"), "kept");
    EXPECT_EQ(Hidden("."), std::vector<std::string>{});
}

// Tiled maps of one stem in both forms name one image between them; converting one keeps the
// image the other names.
TEST_F(KilledConversionTest, AnImageTheOtherFormNamesIsKept) {
    Converts({"world.map", "w.tmx", "--tiles", "tiles"});
    const std::string tmxImage = ImageNamedBy("w.tmx");
    Converts({"world.map", "w.json", "--tiles", "other"});
    EXPECT_TRUE(fs::exists(tmxImage));
    EXPECT_TRUE(fs::exists(ImageNamedBy("w.json")));
    Converts({"world.map", "w.tmx", "--tiles", "other"});
    EXPECT_FALSE(fs::exists(tmxImage)) << "named by neither map now";
    EXPECT_EQ(ImageNamedBy("w.tmx"), ImageNamedBy("w.json"));
}

}  // namespace
}  // namespace moxil::testing
