// The close question after steps through an editor's history, driven through the real program:
// a change, a save, a change and Ctrl+Z is the saved work again and closes at once; a step
// forward again, or a change the editor's own count missed (a resize after the save), asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/script_backend.h"
#include "app/program.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;

const std::string Welcome = "wait 1\nkey Space\nwait 1\nclick 10 5\nwait 0.3\n";
const std::string IntoPixova = Welcome + "move 8 18\npress\nwait 0.05\nrelease\nwait 2\n";
const std::string IntoGlyvane = Welcome + "move 8 28\npress\nwait 0.05\nrelease\nwait 2\n";
const std::string IntoTerrano = Welcome + "move 8 38\npress\nwait 2\nkey Enter\nwait 1\nrelease\nwait 0.5\n";
// The browser that a save by key opens, answered with a typed name.
std::string SaveAs(const std::string& name) { return "wait 0.5\nclick 100 55\ntype " + name + "\nkey Enter\nwait 1\n"; }
const std::string PixovaSave = "click 10 5\nwait 0.3\nmove 20 38\nwait 0.3\nclick 20 38\n" + SaveAs("saved.til");
// Tile 1 as the current tile, from the picker.
const std::string TerranoTile1 = "key Enter\nwait 0.3\nkey Right\nkey Enter\nwait 0.5\n";

const std::string BoxShown = "wait 0.3\nexpect 61 63 27\nexpect 100 67 24\nexpect 247 98 21\n";
const std::string AfterEnd = "wait 1\n";
const std::string Back = "key Ctrl+Z\nwait 0.5\n", Forward = "key Ctrl+Y\nwait 0.5\n";

struct CloseCase {
    const char* What;
    std::string Script;
    bool Asks;
};

TEST(HistoryClose, SteppingBackToTheSavedStateMakesTheWorkSavedAgain) {
    const std::string pixova = IntoPixova + "click 17 25\nwait 0.4\n" + PixovaSave + "click 25 25\nwait 0.4\n";
    const std::string glyvane = IntoGlyvane + "key Space\nwait 0.3\nkey S\n" + SaveAs("saved.qbf") +
                                "key Right\nkey Space\nwait 0.3\n";
    const std::string terrano = IntoTerrano + TerranoTile1 + "key Space\nwait 0.3\nkey S\n" + SaveAs("saved.map") +
                                "key Right\nkey Space\nwait 0.3\n";
    const CloseCase cases[] = {
        {"Pixova: change, save, change, Ctrl+Z", pixova + Back, false},
        {"Pixova: and Ctrl+Y again", pixova + Back + Forward, true},
        {"Pixova: two steps back, before the save", pixova + Back + Back, true},
        {"Pixova: a resize after the save", IntoPixova + "click 17 25\nwait 0.4\n" + PixovaSave + "key +\nwait 0.5\n", true},
        {"Glyvane: change, save, change, Ctrl+Z", glyvane + Back, false},
        {"Glyvane: and Ctrl+Shift+Z again", glyvane + Back + "key Ctrl+Shift+Z\nwait 0.5\n", true},
        {"Terrano: change, save, change, Ctrl+Z", terrano + Back, false},
        {"Terrano: and Ctrl+Y again", terrano + Back + Forward, true},
    };
    for (const CloseCase& c : cases) {
        testing::TempDir dir;
        for (const auto& entry : fs::directory_iterator(MOXIL_WORKSPACE_DIR))
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
        const std::string script = c.Script + "close\n" + (c.Asks ? BoxShown + "key y\n" : "") + AfterEnd;
        const PlayResult r = PlayScript(script, &RunProgram, "close");
        // The run ends at the close, or at the Y that answers the question: either way the last
        // line, and only it, is never reached.
        const auto lines = std::count(script.begin(), script.end(), '\n');
        EXPECT_EQ(r.Status, 3) << c.What << ": " << r.Message;
        EXPECT_EQ(r.Message, "close:" + std::to_string(lines) + ": the program ended before this line was reached")
            << c.What;
    }
}

}  // namespace
}  // namespace moxil
