// F1 in each editor opens the page of the keys its help page does not list, in the help box over
// the middle of the screen, and any key closes it with the screen as it was; the editor then goes
// on. Its lines name the history keys (and in Pixova Ctrl+P), read back with the test font.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "platform/script_backend.h"
#include "shell/help.h"
#include "shell/shell_fixture.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;

const std::string Welcome = "wait 1\nkey Space\nwait 1\nclick 10 5\nwait 0.3\n";

TEST(MoreKeys, F1InEveryEditorOpensThePageAndAKeyPutsTheScreenBack) {
    struct Case {
        const char* Editor;
        std::string Into;
    };
    const Case cases[] = {
        {"Pixova", Welcome + "move 8 18\npress\nwait 0.05\nrelease\nwait 2\n"},
        {"Glyvane", Welcome + "move 8 28\npress\nwait 0.05\nrelease\nwait 2\n"},
        {"Terrano", Welcome + "move 8 38\npress\nwait 2\nkey Enter\nwait 1\nrelease\nwait 0.5\n"},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        for (const auto& entry : fs::directory_iterator(MOXIL_WORKSPACE_DIR))
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
        const std::string script = c.Into + "shot before.png\nkey F1\nwait 0.5\nexpect 50 35 27\nexpect 258 178 27\n"
                                            "shot page.png\nkey Space\nwait 0.5\nshot after.png\n";
        const PlayResult r = PlayScript(script, &RunProgram, c.Editor);
        ASSERT_EQ(r.Status, 0) << r.Message;
        // Read where moxil-play started, wherever the run has left the current directory.
        auto shot = [&](const char* name) { return dir.Read((dir.path() / name).string()); };
        ASSERT_FALSE(shot("before.png").empty()) << c.Editor;
        EXPECT_TRUE(shot("after.png") == shot("before.png")) << c.Editor;
        EXPECT_FALSE(shot("page.png") == shot("before.png")) << c.Editor;
    }
}

TEST(MoreKeys, ThePagesNameTheKeys) {
    for (const char* editor : {"Pixova", "Glyvane", "Terrano"}) {
        std::string lines;
        testing::Headless("wait 0.5\n", [&] { ShowMoreKeys(editor); });
        for (int y : {40, 65, 75, 85, 95, 120}) lines += testing::ReadLine(y, 24, 54, 256).Text + "\n";
        EXPECT_NE(lines.find("Ctrl+Z........Step Back"), std::string::npos) << editor << ":\n" << lines;
        EXPECT_NE(lines.find("Ctrl+Y........Step Forward"), std::string::npos) << editor;
        EXPECT_NE(lines.find("Ctrl+Shift+Z..Step Forward"), std::string::npos) << editor;
        EXPECT_EQ(lines.find("Ctrl+P") != std::string::npos, std::string(editor) == "Pixova") << editor;
    }
}

}  // namespace
}  // namespace moxil
