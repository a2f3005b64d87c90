// The start directory rules on real folders: DIR given (there, missing, read-only, in the way of
// a file), the current directory with and without the interface files, the user workspace made
// on first use and topped up later. Also the options of both programs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/start_dir.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {
namespace fs = std::filesystem;
using moxil::testing::TempDir;

// Checks how ChooseStartDir picks, makes and fills a start directory, then how the workspace path,
// the data directory and the command line are worked out. The StartDir fixture lays out an
// installed data folder, a current directory and the path of a workspace not yet made inside one
// temporary folder, and passes them in as StartPlaces. The files hold plain words such as
// "installed", "sample" or "mine", so reading one back tells where it came from.
const std::vector<std::string> Interface = {"moxil.qbf", "moxil.pal", "bgtile.til", "palbar.til", "moxil.gfx"};

void WriteFiles(const fs::path& dir, const std::vector<std::string>& names, const std::string& bytes) {
    fs::create_directories(dir);
    for (const std::string& name : names) {
        // A name may carry a folder of its own, as tiles/01grass.til does, so the parent is made
        // for each file.
        fs::create_directories((dir / name).parent_path());
        TempDir::Write((dir / name).string(), bytes);
    }
}

// Makes a folder that nobody can write in, root included: no write bits, and where the file
// system allows it the immutable flag. Returns false when it cannot be had here.
bool MakeReadOnly(const fs::path& dir) {
    // This replaces the whole set of permission bits, so group and others lose theirs too.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        int flags = 0;
        // The flags are read first and one bit is added, so the folder's other flags survive.
        // Setting this one needs privileges and a file system that knows it; whether it worked is
        // left to the probe below.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    // Permission bits do not stop root, so the only sure answer comes from trying to create a
    // file. The folder counts as read-only exactly when that fails.
    const fs::path probe = dir / "probe";
    const int test = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (test < 0) return true;
    ::close(test);
    ::unlink(probe.c_str());
    // The narrowed permissions stay in place even on this path, so MakeWritable is needed whatever
    // the result.
    return false;
}

// Undoes MakeReadOnly, with the immutable flag first: while it is set, the permissions cannot be
// changed.
void MakeWritable(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    fs::permissions(dir, fs::perms::owner_all);
}

// GoogleTest builds a new fixture for each test, so a test may change Places without affecting the
// next.
class StartDir : public ::testing::Test {
protected:
    void SetUp() override {
        Data = Temp.path() / "installed";
        WriteFiles(Data, Interface, "installed");
        // These two are samples and not in Interface; the tests use the difference to tell a first
        // fill from a later top-up.
        WriteFiles(Data, {"world.map", "tiles/01grass.til"}, "sample");
        Places.Current = (Temp.path() / "here").string();
        Places.UserWorkspace = (Temp.path() / "home" / "moxil").string();
        Places.DataDir = Data.string();
        // Only the current directory is made. The user workspace stays missing, so the first
        // choice that falls back to it counts as first use.
        fs::create_directories(Places.Current);
    }
    TempDir Temp;
    fs::path Data;
    StartPlaces Places;
};

struct RuleCase {
    const char* What;
    std::optional<std::string> Given;  // relative to the temporary folder
    bool CurrentHoldsInterface;
    const char* ExpectedDir;  // relative to the temporary folder
};

TEST_F(StartDir, TheRulesPickTheDirectoryAndFillIt) {
    const RuleCase cases[] = {
        {"DIR given, existing", "game", false, "game"},
        {"DIR given, made when missing", "new/deeper", false, "new/deeper"},
        {"DIR given wins over a current directory with the files", "game", true, "game"},
        {"no DIR, the current directory holds the files", std::nullopt, true, "here"},
        {"no DIR, the current directory lacks them: the user workspace", std::nullopt, false, "home/moxil"},
    };
    for (const RuleCase& c : cases) {
        // Folders left by the case before would change the rule under test; a workspace still
        // there, for example, would no longer be a first use.
        fs::remove_all(Temp.path() / "game");
        fs::remove_all(Temp.path() / "new");
        fs::remove_all(Temp.path() / "home");
        fs::remove_all(Places.Current);
        // "game" is made again for each case while "new" is not, so "new/deeper" has to be created
        // two levels deep.
        fs::create_directories(Temp.path() / "game");
        if (c.CurrentHoldsInterface) WriteFiles(Places.Current, Interface, "mine");
        else WriteFiles(Places.Current, {"notes.txt"}, "mine");
        // A copy, so that Given from one case does not carry over into a case without DIR.
        StartPlaces places = Places;
        if (c.Given) places.Given = (Temp.path() / *c.Given).string();

        const StartChoice choice = ChooseStartDir(places);
        ASSERT_EQ(choice.Error, "") << c.What;
        // The expected path has its symbolic links resolved, so Dir must come back resolved as
        // well.
        EXPECT_EQ(choice.Dir, fs::canonical(Temp.path() / c.ExpectedDir).string()) << c.What;
        EXPECT_EQ(choice.Warning, "") << c.What;
        for (const std::string& name : Interface)
            EXPECT_TRUE(fs::exists(fs::path(choice.Dir) / name)) << c.What << ": " << name;
        // Checked only where the setup put no interface files: choosing another directory must not
        // drop any here.
        if (!c.CurrentHoldsInterface) {
            EXPECT_FALSE(fs::exists(fs::path(Places.Current) / "moxil.qbf")) << c.What << ": the current directory is left alone";
        }
    }
}

TEST_F(StartDir, OnlyTheFirstUseCopiesTheSampleWorkspace) {
    const StartChoice first = ChooseStartDir(Places);
    ASSERT_EQ(first.Error, "");
    const fs::path ws = Places.UserWorkspace;
    // This sample sits in a subfolder, so the copy has to go below the top level.
    EXPECT_EQ(TempDir::Read((ws / "tiles" / "01grass.til").string()), "sample");
    EXPECT_EQ(TempDir::Read((ws / "world.map").string()), "sample");
    // The user deletes a sample and an interface file and edits another: the next start puts
    // back only the interface file and keeps the edit.
    fs::remove(ws / "world.map");
    fs::remove(ws / "moxil.pal");
    TempDir::Write((ws / "bgtile.til").string(), "recoloured");
    const StartChoice second = ChooseStartDir(Places);
    ASSERT_EQ(second.Error, "");
    EXPECT_FALSE(fs::exists(ws / "world.map"));
    EXPECT_EQ(TempDir::Read((ws / "moxil.pal").string()), "installed");
    EXPECT_EQ(TempDir::Read((ws / "bgtile.til").string()), "recoloured");
}

TEST_F(StartDir, AFileInAGivenDirectoryIsNeverReplaced) {
    const fs::path game = Temp.path() / "game";
    WriteFiles(game, {"moxil.qbf"}, "my own font");
    Places.Given = game.string();
    const StartChoice choice = ChooseStartDir(Places);
    ASSERT_EQ(choice.Error, "");
    EXPECT_EQ(TempDir::Read((game / "moxil.qbf").string()), "my own font");
    // The folder started with moxil.qbf alone, so this one was filled in from the installed data
    // beside the file that was kept.
    EXPECT_EQ(TempDir::Read((game / "moxil.gfx").string()), "installed");
    // rfind with position 0 can match only at the start of the name, so npos means the name does
    // not begin with that prefix.
    for (const auto& entry : fs::directory_iterator(game))
        EXPECT_EQ(entry.path().filename().string().rfind(".moxil-write", 0), std::string::npos) << "a probe was left";
}

TEST_F(StartDir, ADirectoryThatCannotBeMadeOrWrittenIsAClearError) {
    WriteFiles(Temp.path(), {"plain-file"}, "x");
    const fs::path readOnly = Temp.path() / "locked";
    fs::create_directories(readOnly);
    const bool locked = MakeReadOnly(readOnly);
    // Unlocks the folder on every way out, including the early return of GTEST_SKIP. As a local it
    // is destroyed before the fixture's Temp, which could not delete a locked folder.
    struct Unlock {
        fs::path Dir;
        ~Unlock() { MakeWritable(Dir); }
    } unlock{readOnly};
    struct ErrorCase {
        const char* What;
        fs::path Given;
        const char* Message;
    };
    const ErrorCase cases[] = {
        {"a file is in the way", Temp.path() / "plain-file", "cannot make the start directory"},
        {"under a file", Temp.path() / "plain-file" / "sub", "cannot make the start directory"},
        {"read-only", readOnly, "cannot write in the start directory"},
    };
    for (const ErrorCase& c : cases) {
        // The read-only case stands last, so the other two have already been checked when the skip
        // leaves the test.
        if (c.Given == readOnly && !locked) GTEST_SKIP() << "no folder can be made read-only for this user here";
        Places.Given = c.Given.string();
        const StartChoice choice = ChooseStartDir(Places);
        // A failed choice gives no directory at all, and the message must contain the last part of
        // the path asked for.
        EXPECT_EQ(choice.Dir, "") << c.What;
        EXPECT_NE(choice.Error.find(c.Message), std::string::npos) << c.What << ": " << choice.Error;
        EXPECT_NE(choice.Error.find(c.Given.filename().string()), std::string::npos) << c.What << ": names it";
    }
}

// Missing data is a warning and not an error: the workspace folder is still made, and Warning
// tells why it was not filled.
TEST_F(StartDir, WithoutInstalledDataTheChoiceStandsAndSaysWhy) {
    Places.DataDir = "";
    const StartChoice choice = ChooseStartDir(Places);
    EXPECT_EQ(choice.Error, "");
    EXPECT_TRUE(fs::is_directory(Places.UserWorkspace));
    EXPECT_NE(choice.Warning.find("no installed interface files"), std::string::npos) << choice.Warning;
}

// A relative XDG_DATA_HOME is treated like an unset one, and both fall back to .local/share under
// the home folder.
TEST(StartDirPlaces, TheUserWorkspaceFollowsXdgDataHome) {
    EXPECT_EQ(UserWorkspaceDir("/data", "/home/ann"), "/data/moxil");
    EXPECT_EQ(UserWorkspaceDir(nullptr, "/home/ann"), "/home/ann/.local/share/moxil");
    EXPECT_EQ(UserWorkspaceDir("", "/home/ann"), "/home/ann/.local/share/moxil");
    EXPECT_EQ(UserWorkspaceDir("relative/data", "/home/ann"), "/home/ann/.local/share/moxil") << "ignored";
    EXPECT_EQ(UserWorkspaceDir(nullptr, nullptr), "");
}

// Covers two layouts: a program in usr/bin finds usr/share/moxil, and one in a build tree finds
// the workspace folder next to it. The first lookup has to come before the data is written, to
// show that the program's own presence is not enough.
TEST(StartDirPlaces, TheDataDirectoryIsFoundBesideTheProgram) {
    TempDir temp;
    WriteFiles(temp.path() / "usr" / "bin", {"moxil"}, "");
    EXPECT_EQ(FindDataDir((temp.path() / "usr" / "bin" / "moxil").string()), "") << "nothing installed yet";
    WriteFiles(temp.path() / "usr" / "share" / "moxil", Interface, "");
    EXPECT_EQ(FindDataDir((temp.path() / "usr" / "bin" / "moxil").string()),
              fs::canonical(temp.path() / "usr" / "share" / "moxil").string());
    // A build tree: the workspace beside the program.
    WriteFiles(temp.path() / "build", {"moxil"}, "");
    WriteFiles(temp.path() / "build" / "workspace", Interface, "");
    EXPECT_EQ(FindDataDir((temp.path() / "build" / "moxil").string()),
              fs::canonical(temp.path() / "build" / "workspace").string());
}

// Args leaves out the program name, which the test puts in front.
struct LineCase {
    ProgramKind Kind;
    std::vector<const char*> Args;
    CommandLine Expected;
};

TEST(CommandLines, OptionsOperandsAndMistakes) {
    auto line = [](bool help, bool version, bool square, std::string script, std::optional<std::string> dir,
                   std::string error) {
        CommandLine l;
        l.Help = help, l.Version = version, l.SquarePixels = square, l.Script = script, l.Dir = dir, l.Error = error;
        return l;
    };
    const auto W = ProgramKind::Window, P = ProgramKind::Play;
    // The first operand is DIR for Window but the script for Play. A mistake does not wipe what
    // was read: "a" "b" still gives Dir "a", and Play keeps run.play after the unknown option.
    // After "--" a leading dash is part of an ordinary operand.
    const LineCase cases[] = {
        {W, {}, line(false, false, false, "", std::nullopt, "")},
        {W, {"game"}, line(false, false, false, "", "game", "")},
        {W, {"--square-pixels", "game"}, line(false, false, true, "", "game", "")},
        {W, {"--help"}, line(true, false, false, "", std::nullopt, "")},
        {W, {"-h"}, line(true, false, false, "", std::nullopt, "")},
        {W, {"--version"}, line(false, true, false, "", std::nullopt, "")},
        {W, {"--", "-odd-name"}, line(false, false, false, "", "-odd-name", "")},
        {W, {"--fast"}, line(false, false, false, "", std::nullopt, "unknown option --fast")},
        {W, {"a", "b"}, line(false, false, false, "", "a", "too many arguments")},
        {P, {"run.play"}, line(false, false, false, "run.play", std::nullopt, "")},
        {P, {"run.play", "game"}, line(false, false, false, "run.play", "game", "")},
        {P, {}, line(false, false, false, "", std::nullopt, "a script is needed")},
        {P, {"--version"}, line(false, true, false, "", std::nullopt, "")},
        {P, {"--square-pixels", "run.play"}, line(false, false, false, "run.play", std::nullopt, "unknown option --square-pixels")},
    };
    for (const LineCase& c : cases) {
        // The parser takes a whole argv with the program name first, so {"run.play", "game"} is
        // passed with a count of 3.
        std::vector<const char*> argv = {"prog"};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        const CommandLine got = ParseCommandLine(c.Kind, static_cast<int>(argv.size()), argv.data());
        std::string what;
        // Joins the arguments so that a failure message shows which line went wrong.
        for (const char* a : c.Args) what += std::string(a) + " ";
        EXPECT_EQ(got.Help, c.Expected.Help) << what;
        EXPECT_EQ(got.Version, c.Expected.Version) << what;
        EXPECT_EQ(got.SquarePixels, c.Expected.SquarePixels) << what;
        EXPECT_EQ(got.Script, c.Expected.Script) << what;
        EXPECT_EQ(got.Dir, c.Expected.Dir) << what;
        EXPECT_EQ(got.Error, c.Expected.Error) << what;
    }
}

TEST(CommandLines, HelpAndVersionSayWhatUsersLookFor) {
    const std::string help = HelpText(ProgramKind::Window);
    // Only these parts are looked for, so the rest of the help text can be reworded freely.
    for (const char* part : {"usage: moxil [--square-pixels] [DIR]", "XDG_DATA_HOME", "F11", "F12", "Alt+Enter"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    EXPECT_NE(HelpText(ProgramKind::Play).find("usage: moxil-play SCRIPT [DIR]"), std::string::npos);
    // The result 0 means the text starts with the name. The space matters: "moxil " does not match
    // "moxil-play ", so the two programs cannot be mixed up.
    EXPECT_EQ(VersionText(ProgramKind::Window).rfind("moxil ", 0), 0u);
    EXPECT_EQ(VersionText(ProgramKind::Play).rfind("moxil-play ", 0), 0u);
}

}  // namespace
}  // namespace moxil
