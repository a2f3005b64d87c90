// Every save path of the real moxil-play, driven from the main screen: traced, each flushes its
// new file before the rename and the directory after (the code generator's append, in place,
// flushes the file and, for a new one, its directory); under a real file-size limit set in the
// child, each shows the box, keeps the old file, leaves nothing beside it and goes on.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "convert/convert_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const std::string Welcome = "wait 1\nkey Space\nwait 1\n";
const std::string IntoPixova = Welcome + "click 10 5\nwait 0.3\nmove 8 18\nwait 0.3\nclick 8 18\nwait 2\n";
const std::string IntoGlyvane = Welcome + "click 10 5\nwait 0.3\nmove 8 28\nwait 0.3\nclick 8 28\nwait 2\n";
const std::string IntoTerrano = Welcome + "click 10 5\nwait 0.3\nmove 8 38\nwait 0.3\npress\nwait 2\n";
// A name typed into the browser's field.
std::string Named(const std::string& name) { return "wait 0.5\nclick 100 55\ntype " + name + "\nkey Enter\nwait 1\n"; }
std::string Utility(int y) {
    const std::string at = "80 " + std::to_string(y);
    return "click 70 5\nwait 0.3\nmove " + at + "\nwait 0.3\nclick " + at + "\nwait 1\n";
}

struct SavePath {
    const char* Label;
    const char* File;
    std::string Script;  // from the start to just after the save
    std::string Old;     // the file's bytes before; empty: a new name
    const char* Dir = ".";  // where it is saved: the start directory, or Terrano's tile directory
    std::string AfterBox{};  // what a failed save still asks for once its box is gone
    bool InPlace = false;    // an append: the same file written at its end, no sibling
};

const std::string OldBytes = "the user's previous file\r\n";

std::vector<SavePath> SavePaths() {
    return {
        {"Pixova's Save Tile", "pic.til",
         IntoPixova + "click 107 187\nwait 0.6\nclick 17 25\nwait 0.4\n"
                      "click 10 5\nwait 0.3\nmove 20 38\nwait 0.3\nclick 20 38\n" + Named("pic.til"),
         OldBytes},
        {"Pixova's palette save", "mine.pal", IntoPixova + "click 315 25\n" + Named("mine.pal"), OldBytes},
        {"Glyvane's Save Font", "mine.qbf",
         IntoGlyvane + "key Space\nclick 10 5\nwait 0.3\nmove 20 38\nwait 0.3\npress\nwait 0.3\nrelease\n" + Named("mine.qbf"),
         OldBytes},
        {"Terrano's Save Map", "saved.map",
         IntoTerrano + "key Enter\nwait 1\nrelease\nwait 0.5\nclick 10 5\nwait 0.3\nmove 10 38\nwait 0.3\npress\n"
                       "wait 0.05\nrelease\n" + Named("saved.map"),
         "", "tiles"},
        {"Terrano's settings", "terrano.inf",
         IntoTerrano + "key x\nwait 0.5\ntype tiles\nkey Enter\ntype 16\nkey Enter\ntype til\nkey Enter\nwait 1\nrelease\n",
         "\"old\",8,\"*.til\"\r\n"},
        {"the wallpaper", "bgtile.til", Welcome + Utility(71) + "click 77 68\nwait 1\n", ""},
        {"the code generator", "tiles.bas", Welcome + Utility(18) + "key x\n" + Named("tiles.bas"), "", ".",
         "expect 50 50 27\nkey Esc\nwait 0.5\n", true},
    };
}

// A fresh copy of the workspace with the path's old file.
void Arrange(const SavePath& path) {
    fs::copy(MOXIL_WORKSPACE_DIR, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!path.Old.empty()) TempDir::Write((fs::path(path.Dir) / path.File).string(), path.Old);
}

// The names in the directory that a save may have left: hidden siblings of any kind.
std::vector<std::string> Leftovers(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().ends_with(".saving")) names.push_back(entry.path().filename().string());
    return names;
}

// Whether a trace of strace -f -y (each fd with its path: fsync(3</dir/.pic.til.saving>) = 0)
// shows `name` in `dir` put in place as the save routine puts it: its hidden sibling flushed,
// renamed onto the name, and the directory flushed before any other rename.
bool FlushedAroundRename(const std::string& trace, const std::string& dir, const std::string& name) {
    const std::string sibling = "." + name + ".saving";
    std::istringstream log(trace);
    enum { Waiting, FileFlushed, Renamed } step = Waiting;
    for (std::string line; std::getline(log, line);) {
        const bool ok = line.find(") = 0") != std::string::npos;
        const bool rename = line.find("rename") != std::string::npos;
        if (step == Waiting && ok && line.find("fsync(") != std::string::npos &&
            line.find("<" + dir + "/" + sibling + ">") != std::string::npos)
            step = FileFlushed;
        else if (step == FileFlushed && ok && rename && line.find(sibling + "\"") != std::string::npos)
            step = Renamed;
        else if (step == Renamed && rename)
            return false;
        else if (step == Renamed && ok && line.find("fsync(") != std::string::npos && line.find("<" + dir + ">") != std::string::npos)
            return true;
    }
    return false;
}

// Whether the trace shows an append to `name` in `dir`, a new file, flushed and then its
// directory flushed.
bool FlushedInPlace(const std::string& trace, const std::string& dir, const std::string& name) {
    const size_t file = trace.find("<" + dir + "/" + name + ">) = 0");
    return file != std::string::npos && trace.find("fsync(", file) != std::string::npos &&
           trace.find("<" + dir + ">) = 0", file) != std::string::npos;
}

// Runs `program` with `args` under strace; the trace.
std::string Traced(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> words = {"-f", "-y", "-o", "trace.log", "-e", "trace=fsync,fdatasync,rename,renameat2", program};
    words.insert(words.end(), args.begin(), args.end());
    const testing::ProgramRun run = testing::RunProgram("strace", words);
    EXPECT_EQ(run.Status, 0) << run.Err;
    return TempDir::Read("trace.log");
}

TEST(DurableSave, EverySavePathFlushesTheFileBeforeItsRenameAndTheDirectoryAfter) {
    if (!testing::OnPath("strace")) GTEST_SKIP() << "strace is not installed";
    for (const SavePath& path : SavePaths()) {
        SCOPED_TRACE(path.Label);
        TempDir dir;
        Arrange(path);
        TempDir::Write("run.play", path.Script);
        const std::string trace = Traced(MOXIL_PLAY_PATH, {"run.play"});
        const std::string where = fs::canonical(path.Dir).string();
        if (path.InPlace) EXPECT_TRUE(FlushedInPlace(trace, where, path.File)) << trace;
        else EXPECT_TRUE(FlushedAroundRename(trace, where, path.File)) << trace;
    }
}

// moxil-convert: a sheet into a directory, each tile and then the directory itself; a map to a
// Tiled map, its image and then the map; a tile to an image.
TEST(DurableSave, EveryConverterOutputIsFlushedBeforeItsRenameAndItsDirectoryAfter) {
    if (!testing::OnPath("strace")) GTEST_SKIP() << "strace is not installed";
    TempDir dir;
    fs::copy(MOXIL_WORKSPACE_DIR, ".", fs::copy_options::recursive);
    const std::string here = fs::current_path().string();
    ASSERT_EQ(testing::RunProgram(MOXIL_CONVERT_PATH, {"tiles", "sheet.png", "--size", "16"}).Status, 0);
    fs::create_directory("out");
    std::string trace = Traced(MOXIL_CONVERT_PATH, {"sheet.png", "out", "--size", "16"});
    EXPECT_TRUE(FlushedAroundRename(trace, here + "/.out.saving", "001.til")) << trace;
    EXPECT_TRUE(FlushedAroundRename(trace, here, "out")) << trace;
    trace = Traced(MOXIL_CONVERT_PATH, {"world.map", "world.tmx", "--tiles", "tiles"});
    EXPECT_TRUE(FlushedAroundRename(trace, here, testing::ImageNamedBy("world.tmx"))) << trace;
    EXPECT_TRUE(FlushedAroundRename(trace, here, "world.tmx")) << trace;
    EXPECT_LT(trace.find(testing::ImageNamedBy("world.tmx") + "\""), trace.find("world.tmx\"")) << "the image first";
    trace = Traced(MOXIL_CONVERT_PATH, {"tiles/01grass.til", "grass.png"});
    EXPECT_TRUE(FlushedAroundRename(trace, here, "grass.png")) << trace;
}

// moxil-play under RLIMIT_FSIZE of 16 bytes, set in the child between fork and exec: every file
// a save writes is longer. Standard output and error go to /dev/null, which has no size.
int PlayUnderSizeLimit(const std::string& script) {
    TempDir::Write("run.play", script);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(MOXIL_PLAY_PATH, MOXIL_PLAY_PATH, "run.play", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DurableSave, AFileSizeLimitIsAFullDiskToEverySavePath) {
    // After the save: the box (its frame at the top left corner) with the full disk's line is up,
    // a key takes it away, and the program answers a click on its menu bar.
    const std::string box = "wait 0.5\nexpect 61 68 27\nkey x\nwait 0.5\n";
    const std::string menu = "click 10 5\nwait 0.5\nexpect 3 10 27\n";
    for (const SavePath& path : SavePaths()) {
        SCOPED_TRACE(path.Label);
        TempDir dir;
        Arrange(path);
        const fs::path file = fs::path(path.Dir) / path.File;
        const bool existed = fs::exists(file);
        const std::string before = existed ? TempDir::Read(file.string()) : "";
        EXPECT_EQ(PlayUnderSizeLimit(path.Script + box + path.AfterBox + menu), 0) << "1000 + n: ended by signal n";
        EXPECT_EQ(fs::exists(file), existed);
        if (existed) {
            EXPECT_EQ(TempDir::Read(file.string()), before);
        }
        EXPECT_EQ(Leftovers(path.Dir), std::vector<std::string>{});
    }
}

// A script's shot through the same save: a pipe under the name is refused at once instead of
// waited on, a directory too, and neither is touched; the message says why.
TEST(DurableSave, AShotOntoSomethingOtherThanAFileIsRefused) {
    TempDir dir;
    ASSERT_EQ(::mkfifo("pipe.png", 0644), 0);
    fs::create_directory("dir.png");
    for (const char* name : {"pipe.png", "dir.png"}) {
        TempDir::Write("run.play", std::string("wait 0.5\nshot ") + name + "\n");
        const testing::ProgramRun run = testing::RunProgram(MOXIL_PLAY_PATH, {"run.play", "."});
        EXPECT_NE(run.Status, 0) << name;
        EXPECT_NE(run.Err.find(std::string("run.play:2: cannot write ") + name + ": not a regular file"),
                  std::string::npos)
            << run.Err;
    }
    EXPECT_EQ(fs::status("pipe.png").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty("dir.png"));
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
}

}  // namespace
}  // namespace moxil
