// Every way out of every editor and of the code generator after its browser has entered a
// subdirectory: the main screen comes back whole, with no box, and the editors opened after it
// start as on a first visit (Pixova leaves cleanly, Terrano finds its stored settings).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "codeadd/suite_fixture.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The pointer moved onto (x, y), then a left press and release there.
std::string PressAt(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.3\npress\nwait 0.05\nrelease\nwait 0.3\n";
}
// A Window row chosen: Tile Editor 18, Glyvane 28, Terrano 38.
std::string OpenEditor(int y) { return "click 10 5\nwait 0.3\nmove 8 " + std::to_string(y) + "\nwait 0.3\n" + PressAt(8, y) + "wait 2\n"; }
// The browser's second directory row (the first below ".."): a press on it enters it.
const std::string IntoSubdirectory = PressAt(180, 64) + "wait 0.3\n";
// Past the generator's "Press any key" into its browser, and down into tiles/.
const std::string GeneratorIntoTiles = "key x\nwait 0.5\n" + IntoSubdirectory;

// The main screen: its bar, the bar's empty middle, and wallpaper where a box would stand.
const std::string MainScreen =
    "expect 3 10 21\nexpect 150 5 24\nexpect 62 68 130\nexpect 150 75 133\nexpect 250 70 130\n";
// After the way out: Pixova opened and left, then Terrano with its stored settings.
const std::string ThenEditorsAsOnAFirstVisit =
    MainScreen + OpenEditor(18) + "expect 5 13 20\nkey Esc\nwait 2\n" + MainScreen + OpenEditor(38) +
    "expect 80 68 27\nkey Enter\nwait 1\nexpect 11 11 24\nexpect 15 15 15\nexpect 17 17 16\n"
    "key Esc\nwait 2\n" + MainScreen;

TEST(WaysOut, EachWayOutAfterABrowserVisitToASubdirectoryComesBackToTheMainScreen) {
    struct Case {
        const char* Way;
        std::string Script;
        const char* Made;  // a file the way out leaves in the subdirectory, if any
    };
    const std::string pixovaSave = OpenEditor(18) + "click 10 5\nwait 0.3\nmove 20 38\nwait 0.3\n" + PressAt(20, 38) +
                                   IntoSubdirectory + "click 100 55\ntype t.til\nkey Enter\nwait 1\n";
    const std::string pixovaLoadCancelled = OpenEditor(18) + "click 10 5\nwait 0.3\nmove 20 28\nwait 0.3\n" +
                                            PressAt(20, 28) + IntoSubdirectory + "key Esc\nwait 0.5\n";
    const std::string glyvaneLoadCancelled = OpenEditor(28) + "key L\nwait 0.5\n" + IntoSubdirectory + "key Esc\nwait 0.5\n";
    // In Terrano the tile directory tiles/ is current; its subdirectory is more/.
    const std::string terranoLoadCancelled =
        OpenEditor(38) + "key Enter\nwait 1\nkey L\nwait 0.5\n" + IntoSubdirectory + "key Esc\nwait 0.5\n";
    const std::string offTheTitle = "move 10 5\npress\nwait 0.3\nmove 100 100\nwait 0.3\nrelease\nwait 2\n";
    const Case cases[] = {
        {"Pixova: Esc after a save into tiles/", pixovaSave + "key Esc\nwait 2\n", "tiles/t.til"},
        {"Pixova: Exit Draw after a load browsed in tiles/",
         pixovaLoadCancelled + "click 10 5\nwait 0.3\nmove 20 50\nwait 0.3\n" + PressAt(20, 50) + "wait 2\n", nullptr},
        {"Glyvane: Esc", glyvaneLoadCancelled + "key Esc\nwait 2\n", nullptr},
        {"Glyvane: Exit Font",
         glyvaneLoadCancelled + "click 10 5\nwait 0.3\nmove 20 60\nwait 0.3\n" + PressAt(20, 60) + "wait 2\n", nullptr},
        {"Glyvane: off the Font title", glyvaneLoadCancelled + offTheTitle, nullptr},
        {"Terrano: Esc", terranoLoadCancelled + "key Esc\nwait 2\n", nullptr},
        {"Terrano: Exit Map",
         terranoLoadCancelled + "click 10 5\nwait 0.3\nmove 20 60\nwait 0.3\n" + PressAt(20, 60) + "wait 2\n", nullptr},
        {"Terrano: off the Map title", terranoLoadCancelled + offTheTitle, nullptr},
        {"generator: Esc in the browser, then Esc", testing::OpenItem("Sprite") + GeneratorIntoTiles +
                                                        "key Esc\nwait 0.5\nexpect 50 50 27\nkey Esc\nwait 0.5\n",
         nullptr},
        {"generator: an append into tiles/",
         testing::OpenItem("Map") + GeneratorIntoTiles + "click 100 55\ntype game.bas\nkey Enter\nwait 1\n",
         "tiles/game.bas"},
        {"generator: a binary source refused, then Esc",
         testing::OpenItem("Font") + GeneratorIntoTiles + "click 100 55\ntype old.bas\nkey Enter\nwait 1\n"
                                                          "expect 60 50 27\nkey x\nwait 0.5\nkey Esc\nwait 0.5\n",
         nullptr},
    };
    for (const Case& c : cases) {
        testing::Suite suite;
        fs::create_directory("tiles/more");
        TempDir::Write("tiles/old.bas", "\xFC\x01rest");
        const PlayResult r = suite.Run(c.Script + ThenEditorsAsOnAFirstVisit);
        EXPECT_EQ(r.Status, 0) << c.Way << ": " << r.Message;
        if (c.Made) {
            EXPECT_TRUE(fs::exists(c.Made)) << c.Way;
        }
    }
}

}  // namespace
}  // namespace moxil
