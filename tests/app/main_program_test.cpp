// The main program as a whole: how it ends when an interface file is missing or damaged, and the
// help box over an open drop-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/program.h"
#include "platform/screen.h"
#include "platform/script_backend.h"
#include "shell/help.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;

// Runs the program and its help box under PlayScript, which feeds in a script and returns a status
// and message to check. The first test damages one interface file in a new copy of the workspace
// for each case; the others call the drawing code directly, so they reset Shared and clear the
// screen themselves. The copy goes into whatever the current directory is, so a TempDir is set up
// before it.
void CopyWorkspaceHere() {
    for (const auto& entry : fs::directory_iterator(MOXIL_WORKSPACE_DIR))
        fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
}

TEST(MainProgram, AMissingOrDamagedInterfaceFileEndsWithTheFatalText) {
    struct Damage {
        const char* File;
        const char* How;  // "missing", "empty", "short" (731 bytes) or "unreadable" (a directory)
    };
    constexpr Damage cases[] = {
        {"moxil.gfx", "missing"},  {"bgtile.til", "missing"}, {"moxil.pal", "missing"},
        {"moxil.qbf", "missing"},  {"moxil.qbf", "empty"},    {"moxil.qbf", "short"},
        {"moxil.qbf", "unreadable"}, {"moxil.pal", "empty"},  {"moxil.pal", "unreadable"},
    };
    for (const auto [file, how] : cases) {
        testing::TempDir dir;
        CopyWorkspaceHere();
        const std::string damage = how;
        if (damage == "short") fs::resize_file(file, 731);
        else fs::remove(file);
        if (damage == "empty") testing::TempDir::Write(file, "");
        if (damage == "unreadable") fs::create_directory(file);
        const PlayResult r = PlayScript("key Enter\nwait 3\n", &RunProgram);
        EXPECT_EQ(r.Status, 1) << file << " " << how;
        EXPECT_NE(r.Message.find("A file was not found. Please make sure all files are under the " +
                                 fs::current_path().string() + " directory..."),
                  std::string::npos)
            << file << " " << how << ": " << r.Message;
    }
}

TEST(MainProgram, HelpRestoresTheDropDownUnderIt) {
    std::vector<uint8_t> before, after;
    const PlayResult r = PlayScript("wait 1\nkey x\nkey y\nwait 0.5\n", [&] {
        ResetShared();
        SetMenuStrings();
        ClearScreen(5);
        int16_t x = 3;
        OpenMenu(Shared.MenuItems[1], x, 6);
        // Taken with the menu already open, so the comparison at the end covers the menu as well
        // as the screen around it.
        before.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
        ShowHelp("Terrano");
        after.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
        EXPECT_EQ(Point(3, 10), 27) << "the Window menu is still open";
        // This loop has no exit of its own; the run is over when the script is, and that must
        // count as status 0.
        for (;;) MouseDriver(3);
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(after, before);
}

TEST(MainProgram, AnUnknownHelpPageIsTheEmptyFrame) {
    // The script checks pixels while the box is up: 27, 21 and 24 are LightEdge, DarkEdge and
    // FaceColour. After the key, (150, 100) must be back to 5, the colour the screen was cleared
    // with.
    const PlayResult r = PlayScript("wait 1\nexpect 50 35 27\nexpect 52 37 21\nexpect 150 100 24\nkey x\n", [] {
        ResetShared();
        ClearScreen(5);
        ShowHelp("Nothing");
        EXPECT_EQ(Point(150, 100), 5);
        for (;;) MouseDriver(3);
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
}

}  // namespace
}  // namespace moxil
