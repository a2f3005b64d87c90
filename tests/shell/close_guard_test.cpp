// Closing the window, driven through the real program: at once where nothing is unsaved, a
// question over Pixova once its tile has changed (N stays with everything put back, Y ends,
// a second close ends at once), a save that makes the tile saved again, and Glyvane's edited
// font, which is still held after the editor is left; Terrano's changed map, dropped on leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "platform/script_backend.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;

// The welcome box, then Pixova from the Window menu.
const std::string IntoPixova = R"(wait 1
key Space
wait 1
click 10 5
wait 0.3
move 8 18
press
wait 0.05
release
wait 2
)";
// Glyvane from the Window menu, and Esc back to the main screen.
const std::string IntoGlyvane = R"(wait 1
key Space
wait 1
click 10 5
wait 0.3
move 8 28
press
wait 0.05
release
wait 2
)";
const std::string LeaveGlyvane = "key Esc\nwait 2\n";
// Terrano from the Window menu with the workspace's stored settings (Enter at its prompt).
const std::string IntoTerrano = R"(wait 1
key Space
wait 1
click 10 5
wait 0.3
move 8 38
press
wait 2
key Enter
wait 1
release
wait 0.5
)";
const std::string PutATile = "key Space\nwait 0.3\n";
const std::string SetABit = "key Space\nwait 0.3\n";
const std::string Paint = "click 17 25\nwait 0.4\nexpect 138 15 0\n";
// The question's box: its light top edge, its face and its dark bottom edge.
const std::string BoxShown = "wait 0.3\nexpect 61 63 27\nexpect 100 67 24\nexpect 247 98 21\n";
// The line after a close that ended the run is never reached.
const std::string AfterEnd = "wait 1\n";

struct CloseCase {
    const char* What;
    std::string Script;
    int Status;
    bool EndedAtTheLastLine;  // the run ended before the script's final wait
};

TEST(CloseGuard, ClosingAsksOnlyWhenAnEditorHoldsUnsavedWork) {
    const CloseCase cases[] = {
        {"the main screen closes at once", "wait 1\nkey Space\nwait 1\nclose\n" + AfterEnd, 3, true},
        {"an untouched tile closes at once", IntoPixova + "close\n" + AfterEnd, 3, true},
        {"a changed tile asks, Y closes", IntoPixova + Paint + "close\n" + BoxShown + "key y\n" + AfterEnd, 3, true},
        {"a second close ends at once", IntoPixova + Paint + "close\n" + BoxShown + "close\n" + AfterEnd, 3, true},
        {"N stays, and the editor is as it was",
         IntoPixova + Paint + "shot before.png\nclose\n" + BoxShown + "key x\nkey n\nwait 0.3\n" +
             "shot after.png\nclick 25 25\nwait 0.4\nexpect 139 15 0\n",  // and it paints on
         0, false},
        {"Glyvane's edited font is held on the main screen: it asks",
         IntoGlyvane + SetABit + LeaveGlyvane + "close\n" + BoxShown + "key y\n" + AfterEnd, 3, true},
        {"Glyvane left untouched closes at once", IntoGlyvane + LeaveGlyvane + "close\n" + AfterEnd, 3, true},
        {"a changed map asks, Y closes", IntoTerrano + PutATile + "close\n" + BoxShown + "key y\n" + AfterEnd, 3, true},
        {"an untouched map closes at once", IntoTerrano + "close\n" + AfterEnd, 3, true},
        {"a changed map is dropped on leaving: the main screen closes at once",
         IntoTerrano + PutATile + "key Esc\nwait 2\nclose\n" + AfterEnd, 3, true},
        {"after a save the tile closes at once",
         IntoPixova + Paint + "click 10 5\nwait 0.3\nmove 20 38\nwait 0.3\nclick 20 38\nwait 0.5\n"
                              "click 100 55\ntype saved.til\nkey Enter\nwait 1\nexpect-file saved.til 363\nclose\n" + AfterEnd,
         3, true},
    };
    for (const CloseCase& c : cases) {
        testing::TempDir dir;
        for (const auto& entry : fs::directory_iterator(MOXIL_WORKSPACE_DIR))
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
        const PlayResult r = PlayScript(c.Script, &RunProgram, "close");
        EXPECT_EQ(r.Status, c.Status) << c.What << ": " << r.Message;
        if (c.EndedAtTheLastLine) {
            EXPECT_NE(r.Message.find("the program ended before this line was reached"), std::string::npos)
                << c.What << ": " << r.Message;
        }
        if (fs::exists("before.png")) {
            EXPECT_EQ(dir.Read("after.png"), dir.Read("before.png")) << c.What << ": screen and palette put back";
        }
    }
}

}  // namespace
}  // namespace moxil
