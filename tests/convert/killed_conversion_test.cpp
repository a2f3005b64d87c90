// moxil-convert's outputs of several files under kills and failures: a real moxil-convert
// replacing a directory of tiles, or a Tiled map and its tileset image, killed at each system call
// from its first change to the disk on, always leaves exactly the old set or exactly the new one,
// and its next run clears what the killed one left; a failed conversion leaves the old set, or
// nothing under a new name.
#include <filesystem>
#include <map>

#include "convert/file_sets.h"
#include "convert_fixture.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "support/kill_at.h"

namespace moxil::testing {
namespace {

namespace fs = std::filesystem;

// Runs moxil-convert with `args`, its output going nowhere; its exit status.
int RunConverter(const std::vector<std::string>& args) {
    std::vector<std::string> argv{MOXIL_CONVERT_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, true).Status;
}

#ifdef MOXIL_STRACE_PATH
// The moments to kill a run of moxil-convert with `args` at: the entry of each system call of a
// traced run that changes the disk (a directory or file made, written, flushed or given its
// permissions, a name changed or removed), and of the call after the last of them; a kill at any
// other call leaves what the next of these would find. The steps of the files in the middle of a
// set, each the same as its neighbours', are left out: the first and the last thirty moments are
// kept, and every step on a directory.
std::vector<CallMoment> ChangeMoments(const std::vector<std::string>& args) {
    std::vector<std::string> argv{MOXIL_CONVERT_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    RunOutcome traced;
    const std::vector<CallMoment> calls = TraceCalls(
        argv, "openat,write,close,fsync,fdatasync,unlink,unlinkat,rename,renameat,renameat2,mkdir,mkdirat,rmdir,fchmod",
        traced, true);
    EXPECT_EQ(traced.Status, 0);
    auto changes = [](const CallMoment& c) {
        const bool output = c.Args.rfind("1,", 0) == 0 || c.Args.rfind("2,", 0) == 0;
        return c.Call.rfind("mkdir", 0) == 0 || c.Call.rfind("rename", 0) == 0 || c.Call.rfind("unlink", 0) == 0 ||
               c.Call == "rmdir" || c.Call == "fchmod" || c.Call == "fsync" || c.Call == "fdatasync" ||
               (c.Call == "write" && !output) || (c.Call == "openat" && c.Args.find("O_CREAT") != std::string::npos);
    };
    auto onDirectory = [](const CallMoment& c) {
        const bool named = c.Call.rfind("mkdir", 0) == 0 || c.Call.rfind("rename", 0) == 0 ||
                           c.Call.rfind("unlink", 0) == 0 || c.Call == "rmdir";
        return named && c.Args.find(".til") == std::string::npos;
    };
    std::vector<CallMoment> moments;
    for (size_t i = 0; i < calls.size(); ++i)
        if (changes(calls[i]) || (i > 0 && changes(calls[i - 1]))) moments.push_back(calls[i]);
    constexpr size_t Ends = 30;
    std::vector<CallMoment> kept;
    for (size_t i = 0; i < moments.size(); ++i)
        if (i < Ends || i + Ends >= moments.size() || onDirectory(moments[i])) kept.push_back(moments[i]);
    return kept;
}

bool ConverterKilledAt(const std::vector<std::string>& args, const CallMoment& at) {
    std::vector<std::string> argv{MOXIL_CONVERT_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return KilledAt(argv, at, true);
}
#endif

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
};

TEST_F(KilledConversionTest, ASheetReplacingADirectoryLeavesTheOldSetOrTheNew) {
    const std::vector<std::string> toNew = {"new.png", "out", "--size", "16"};
    ASSERT_EQ(RunConverter({"old.png", "out", "--size", "16"}), 0);
    Write("out/notes.txt", "the user's own file");
    const FileSet oldSet = Visible("out");
#ifndef MOXIL_STRACE_PATH
    GTEST_SKIP() << "strace is not installed";
#else
    const std::vector<CallMoment> moments = ChangeMoments(toNew);
    const FileSet newSet = Visible("out");
    ASSERT_NE(oldSet, newSet);
    ASSERT_EQ(newSet.at("notes.txt"), "the user's own file");
    ASSERT_FALSE(moments.empty());
    for (const CallMoment& at : moments) {
        SCOPED_TRACE("killed at the entry of " + at.Line);
        fs::remove_all("out");
        ASSERT_EQ(RunConverter({"old.png", "out", "--size", "16"}), 0);
        Write("out/notes.txt", "the user's own file");
        EXPECT_TRUE(ConverterKilledAt(toNew, at)) << "the run ended by itself";
        const FileSet now = Visible("out");
        EXPECT_TRUE(now == oldSet || now == newSet);
        ASSERT_EQ(RunConverter(toNew), 0);
        EXPECT_EQ(Visible("out"), newSet);
        EXPECT_EQ(Hidden("."), std::vector<std::string>{});
        EXPECT_EQ(Hidden("out"), std::vector<std::string>{});
    }
#endif
}

TEST_F(KilledConversionTest, AMapReplacingATiledMapLeavesTheOldMapAndImageOrTheNew) {
    fs::create_directory("maps");
    const std::vector<std::string> toOld = {"world.map", "maps/world.tmx", "--tiles", "tiles"};
    const std::vector<std::string> toNew = {"world.map", "maps/world.tmx", "--tiles", "other"};
    ASSERT_EQ(RunConverter(toOld), 0);
    const FileSet oldSet = Visible("maps");
#ifndef MOXIL_STRACE_PATH
    GTEST_SKIP() << "strace is not installed";
#else
    const std::vector<CallMoment> moments = ChangeMoments(toNew);
    const FileSet newSet = Visible("maps");
    ASSERT_EQ(oldSet.size(), 2u);
    ASSERT_EQ(newSet.size(), 2u) << "the old image is gone with the old map";
    ASSERT_NE(ImageNamedBy("maps/world.tmx"), oldSet.rbegin()->first);
    ASSERT_FALSE(moments.empty());
    for (const CallMoment& at : moments) {
        SCOPED_TRACE("killed at the entry of " + at.Line);
        ASSERT_EQ(RunConverter(toOld), 0);
        ASSERT_EQ(Visible("maps"), oldSet);
        EXPECT_TRUE(ConverterKilledAt(toNew, at)) << "the run ended by itself";
        // What a reader sees: the map, and the image it names, of one run.
        const std::string map = Bytes("maps/world.tmx"), image = ImageNamedBy("maps/world.tmx");
        const bool isOld = map == oldSet.at("world.tmx") && oldSet.count(image) && Bytes("maps/" + image) == oldSet.at(image);
        const bool isNew = map == newSet.at("world.tmx") && newSet.count(image) && Bytes("maps/" + image) == newSet.at(image);
        EXPECT_TRUE(isOld || isNew);
        ASSERT_EQ(RunConverter(toNew), 0);
        EXPECT_EQ(Visible("maps"), newSet) << "an image no map names is removed";
        EXPECT_EQ(Hidden("maps"), std::vector<std::string>{});
    }
#endif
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
