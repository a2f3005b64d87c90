// Every save and load of the suite under every disk fault the file layer can be made to show:
// a save keeps the previous file byte for byte and leaves nothing beside it, a load leaves the
// screen as it was; each shows the error box, naming the cause where one is known, and the suite
// goes on to its next action.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codeadd/code_generator.h"
#include "codeadd/suite_fixture.h"
#include "draw/file_commands_fixture.h"
#include "draw/mask.h"
#include "files/file_dialog.h"
#include "map/map_file_ops.h"
#include "map/map_fixture.h"
#include "platform/file_faults.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::TypeName;

struct Fault {
    FileFault Kind;
    size_t AfterBytes;
    const char* Label;
    const char* Message;  // the box's line; empty: the message of the code in force
};

// Each fault a save can meet; a write that stops part-way is tried at its first byte, its second
// and well inside the file.
const Fault SaveFaults[] = {
    {FileFault::WriteFailsAfter, 0, "write fails at once", ""},
    {FileFault::WriteFailsAfter, 1, "write fails after 1 byte", ""},
    {FileFault::WriteFailsAfter, 100, "write fails after 100 bytes", ""},
    {FileFault::DiskFull, 0, "disk full", "-No Space on Disk"},
    {FileFault::SyncFails, 0, "flush to the disk fails", ""},
    {FileFault::CloseFails, 0, "close fails", ""},
    {FileFault::RenameFails, 0, "rename fails", ""},
};

// The file layer's fault, switched off again whatever the test does.
struct FaultOn {
    FaultOn(const Fault& fault, const std::string& name) { InjectFileFault(fault.Kind, name, fault.AfterBytes); }
    ~FaultOn() { ClearFileFault(); }
};

// The error box's line for every failure of a run, as the box chose it.
std::vector<std::string> Messages;
void RecordingTrap() {
    Messages.push_back(BoxMessage(Shared.ErrorCode, LastCause()));
    ErrorTrap();
}

// A save of one editor, run on Pixova's screen: `save` performs it, `script` answers its dialog.
struct EditorSave {
    const char* Path;
    const char* File;
    std::string Script;
    std::function<void()> Save;
};

std::vector<EditorSave> EditorSaves() {
    return {
        {"tile", "keep.til", TypeName("keep.til"), [] { FileOp("ST|"); }},
        {"mask", "keep.msk", "", [] {
             Shared.EntryText = "keep.til";
             CreateMask();
         }},
        {"palette", "keep.pal", TypeName("keep.pal"), [] { FileOp("SP|"); }},
        {"font", "keep.qbf", TypeName("keep.qbf"), [] { FileOp("SF|"); }},
        {"map", "keep.map", TypeName("keep.map"), [] {
             RegisterMapFileOps();
             Map.MapWidth = 20;
             Map.MapHeight = 12;
             Map.MapCells.assign(240, 7);
             FileOp("SM|");
         }},
    };
}

const std::string OldBytes = "the user's previous file\r\n";
// The box is up (its frame at the top left corner), then a key takes it away.
const std::string BoxThenKey = "wait 0.3\nexpect 61 68 27\nkey x\n";

TEST(FileFaults, EveryEditorSaveUnderEveryFaultKeepsTheOldFile) {
    for (const EditorSave& save : EditorSaves())
        for (const Fault& fault : SaveFaults) {
            const std::string where = std::string(save.Path) + " / " + fault.Label;
            testing::EditorDir dir;
            TempDir::Write(save.File, OldBytes);
            Messages.clear();
            bool carriedOn = false;
            const PlayResult r = testing::OnEditor(save.Script + BoxThenKey, [&] {
                InstallErrorHandler(&RecordingTrap);
                testing::DrawPattern();
                const FaultOn on(fault, save.File);
                save.Save();
                carriedOn = true;
            });
            EXPECT_EQ(r.Status, 0) << where << ": " << r.Message;
            EXPECT_TRUE(carriedOn) << where;
            EXPECT_EQ(TempDir::Read(save.File), OldBytes) << where;
            EXPECT_FALSE(fs::exists(std::string(".") + save.File + ".saving")) << where;
            ASSERT_EQ(Messages.size(), 1u) << where << ": one box";
            if (*fault.Message) EXPECT_EQ(Messages[0], fault.Message) << where;
            else EXPECT_EQ(Messages[0], BoxMessage(Shared.ErrorCode, ErrorCause::None)) << where;
        }
}

// The faults of an append, which writes the same file in place: each write fault of a save, and
// a write that stores only part of the text; a rename is no step of it.
std::vector<Fault> AppendFaults() {
    std::vector<Fault> faults;
    for (const Fault& fault : SaveFaults)
        if (fault.Kind != FileFault::RenameFails) faults.push_back(fault);
    faults.push_back({FileFault::ShortWrite, 0, "short write of nothing", ""});
    faults.push_back({FileFault::ShortWrite, 1, "short write of 1 byte", ""});
    faults.push_back({FileFault::ShortWrite, 100, "short write of 100 bytes", ""});
    return faults;
}

// The code generator's append and the wallpaper's bgtile.til, through the whole program.
TEST(FileFaults, TheGeneratorsAppendAndTheWallpaperKeepTheirFilesUnderEveryFault) {
    struct ProgramSave {
        const char* Path;
        const char* File;
        std::string Script;
        std::vector<Fault> Faults;
    };
    const ProgramSave saves[] = {
        {"code generator append", "game.bas",
         testing::OpenItem("Sprite") + "key x\nwait 0.5\nclick 100 55\ntype game.bas\nkey Enter\nwait 1\n"
                                       "expect 61 68 27\nkey x\nwait 0.5\nexpect 50 50 27\nkey Esc\nwait 0.5\n",
         AppendFaults()},
        {"wallpaper", "bgtile.til", testing::OpenItem("Wallpaper") + "click 77 68\nwait 1\nexpect 61 68 27\nkey x\n",
         std::vector<Fault>(std::begin(SaveFaults), std::end(SaveFaults))},
    };
    for (const ProgramSave& save : saves)
        for (const Fault& fault : save.Faults) {
            const std::string where = std::string(save.Path) + " / " + fault.Label;
            testing::Suite suite;
            if (fs::path(save.File) != "bgtile.til") TempDir::Write(save.File, "PRINT 1\r\n");
            const std::string before = TempDir::Read(save.File);
            PlayResult r;
            {
                const FaultOn on(fault, save.File);
                // Afterwards the menu bar answers: the suite is still running.
                r = suite.Run(save.Script + "click 10 5\nwait 0.5\nexpect 3 10 27\n");
            }
            EXPECT_EQ(r.Status, 0) << where << ": " << r.Message;
            EXPECT_EQ(TempDir::Read(save.File), before) << where;
            EXPECT_FALSE(fs::exists(std::string(".") + save.File + ".saving")) << where;
        }
}

// terrano.inf, written by the map editor's settings dialog: the old line stays, and the editor
// goes on with the settings typed.
class TerranoFaults : public testing::MapTest {};

TEST_F(TerranoFaults, TheSettingsFileKeepsItsLineUnderEveryFault) {
    for (const Fault& fault : SaveFaults) {
        // The line is 21 bytes long: a write that may go on for 100 finishes it.
        if (fault.AfterBytes > 21) continue;
        SCOPED_TRACE(fault.Label);
        Write("terrano.inf", "!");
        Messages.clear();
        PlayOk("wait 0.5\ntype tiles\nkey Enter\ntype 16\nkey Enter\ntype til\nkey Enter\n" + BoxThenKey, [&] {
            InstallErrorHandler(&RecordingTrap);
            InjectFileFault(fault.Kind, "terrano.inf", fault.AfterBytes);
        });
        ClearFileFault();
        EXPECT_EQ(Read("terrano.inf"), "!");
        EXPECT_FALSE(fs::exists(PathOf(".terrano.inf.saving")));
        ASSERT_FALSE(Messages.empty());
        if (*fault.Message) {
            EXPECT_EQ(Messages[0], fault.Message);
        }
        EXPECT_EQ(Map.TileCount, 15) << "the tiles typed are loaded all the same";
    }
}

// A load that fails half-way (the disk cannot be read) shows the box and leaves every pixel as
// it was; the write faults never touch a load.
TEST(FileFaults, EveryLoadUnderEveryFaultLeavesTheScreenAsItWas) {
    struct Load {
        const char* Path;
        const char* File;
        std::string Bytes;
        const char* Code;
    };
    const auto tile = testing::BlockSaveTile(5, 4, [](int x, int y) { return 40 + x + y; });
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += "1,2,3\r\n";
    // A sheet of 70 images of 4 x 4, each with its width and height words.
    std::string sheet = testing::Word(69) + testing::Word(4) + testing::Word(4);
    for (int i = 0; i < 70; ++i)
        for (int p = 0; p < 16; ++p) sheet += testing::Word(100 + i);
    const Load loads[] = {
        {"tile", "in.til", tile, "LT|"},
        {"text tile", "in.til", testing::KudraTile(3, 3, [](int, int) { return 5; }), "LT|"},
        {"array tile", "in.til", "3 2\r\n4\r\n24,2,12841,11050,11307\r\n", "LT|"},
        {"sheet", "in.til", sheet, "LT|"},
        {"palette", "in.pal", palette, "LP|"},
        {"font", "in.qbf", std::string(732, '\x55'), "LF|"},
        {"map", "in.map", "2\r\n2\r\n1\r\n2\r\n3\r\n4\r\n", "LM|"},
    };
    std::vector<Fault> faults(std::begin(SaveFaults), std::end(SaveFaults));
    faults.push_back({FileFault::ReadFails, 0, "read fails", ""});
    for (const Load& load : loads)
        for (const Fault& fault : faults) {
            const std::string where = std::string(load.Path) + " / " + fault.Label;
            const bool fails = fault.Kind == FileFault::ReadFails;
            testing::EditorDir dir;
            TempDir::Write(load.File, load.Bytes);
            std::vector<uint8_t> before, after;
            Messages.clear();
            const PlayResult r = testing::OnEditor(TypeName(load.File) + (fails ? BoxThenKey : ""), [&] {
                InstallErrorHandler(&RecordingTrap);
                if (std::string(load.Code) == "LM|") RegisterMapFileOps();
                testing::DrawPattern();
                before.assign(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight);
                const FaultOn on(fault, load.File);
                FileOp(load.Code);
                after.assign(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight);
            });
            EXPECT_EQ(r.Status, 0) << where << ": " << r.Message;
            EXPECT_EQ(Messages.size(), fails ? 1u : 0u) << where;
            if (fails) {
                EXPECT_TRUE(before == after) << where << ": the screen changed";
            }
        }
}

// The causes the platform knows, each named in the box: a directory and a pipe chosen as a tile,
// a file the user made read-only, a full disk.
TEST(FileFaults, TheBoxNamesTheCauseWhereThePlatformKnowsIt) {
    struct Case {
        const char* Label;
        std::function<void()> Arrange;
        std::string Script;
        std::function<void()> Run;
        const char* Message;
    };
    const Case cases[] = {
        {"a directory chosen as a tile", [] { fs::create_directory("dir.til"); }, TypeName("dir.til"),
         [] { FileOp("LT|"); }, "-Not a File"},
        {"a pipe chosen as a tile", [] { ASSERT_EQ(::mkfifo("pipe.til", 0644), 0); }, TypeName("pipe.til"),
         [] { FileOp("LT|"); }, "-Not a File"},
        {"a pipe named for a save", [] { ASSERT_EQ(::mkfifo("pipe.til", 0644), 0); }, TypeName("pipe.til"),
         [] { FileOp("ST|"); }, "-Not a File"},
        {"a read-only file saved over",
         [] {
             TempDir::Write("ro.pal", OldBytes);
             fs::permissions("ro.pal", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         TypeName("ro.pal"), [] { FileOp("SP|"); }, "-File is Read-Only"},
        {"a full disk", [] { InjectFileFault(FileFault::DiskFull); }, TypeName("full.qbf"),
         [] { FileOp("SF|"); }, "-No Space on Disk"},
        {"a missing file keeps its own message", [] {}, TypeName("none.qbf"), [] { FileOp("LF|"); },
         "-File Not Found"},
        {"a .bas whose link leads round to itself", [] { fs::create_symlink("loop.bas", "loop.bas"); }, "",
         [] {
             BasicFile target;
             WithoutFatalErrors([&] { CheckTargetFile("loop.bas", target); });
         },
         "-Not a File"},
    };
    for (const Case& c : cases) {
        testing::EditorDir dir;
        Messages.clear();
        c.Arrange();
        const PlayResult r = testing::OnEditor(c.Script + BoxThenKey, [&] {
            InstallErrorHandler(&RecordingTrap);
            c.Run();
        });
        ClearFileFault();
        EXPECT_EQ(r.Status, 0) << c.Label << ": " << r.Message;
        ASSERT_FALSE(Messages.empty()) << c.Label;
        EXPECT_EQ(Messages[0], c.Message) << c.Label;
    }
}

}  // namespace
}  // namespace moxil
