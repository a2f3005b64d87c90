// The Wallpaper box through the whole program: each preset's recolouring, the file it writes into
// the start directory, the mark it keeps for the run, and the clicks and keys it ignores.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "codeadd/codeadd_state.h"
#include "codeadd/suite_fixture.h"
#include "formats/block_files.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/shared.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using testing::Suite;

// The browser of "Tile Code" enters the directory "elsewhere" and is left with Esc, twice.
const std::string EnterElsewhere = testing::OpenItem("Sprite") +
                                   "key x\nwait 0.5\nclick 170 65\nwait 0.5\nkey Esc\nwait 0.5\nkey Esc\nwait 0.5\n";
const std::string OpenWallpaper = testing::OpenItem("Wallpaper");

struct PresetCase {
    const char* Label;
    int ClickX, ClickY;  // inside the click area
    int MarkX, MarkY;
    int Top;
};
constexpr PresetCase Presets[] = {
    {"Red", 77, 68, 76, 67, 253},       {"Blue", 79, 80, 76, 77, 229},      {"Green", 76, 87, 76, 87, 241},
    {"Yellow", 78, 99, 76, 97, 215},    {"Magenta", 77, 110, 76, 107, 205}, {"Wood", 156, 68, 151, 67, 191},
    {"Cyan", 151, 77, 151, 77, 144},    {"Concrete", 153, 90, 151, 87, 121}, {"Lt. Blue", 152, 98, 151, 97, 109},
    {"Normal", 154, 108, 151, 107, 133}};

std::vector<uint8_t> FileBytes(const std::string& name) {
    const std::string text = TempDir::Read(name);
    return {text.begin(), text.end()};
}

// The 225 pixel bytes of a bgtile.til file (7-byte header, 4-byte image header).
std::vector<uint8_t> TilePixels(const std::vector<uint8_t>& file) { return {file.begin() + 11, file.begin() + 236}; }

TEST(Wallpaper, EachPresetRecoloursTheFiveShadesAndSavesIntoTheStartDirectory) {
    for (const PresetCase& p : Presets) {
        Suite suite;
        const std::vector<uint8_t> before = TilePixels(FileBytes("bgtile.til"));
        const int oldTop = before[0];  // the tile's top-left pixel gives the main screen its shades
        fs::create_directory("elsewhere");
        const PlayResult r = suite.Run(EnterElsewhere + OpenWallpaper + "click " + std::to_string(p.ClickX) + " " +
                                       std::to_string(p.ClickY) + "\nwait 1\n");
        ASSERT_EQ(r.Status, 0) << p.Label << ": " << r.Message;
        EXPECT_TRUE(fs::is_empty("elsewhere")) << "the browser's last directory gets nothing";
        const std::vector<uint8_t> file = FileBytes("bgtile.til");
        ASSERT_EQ(file.size(), 263u) << p.Label;
        EXPECT_EQ(file[0], 253);
        EXPECT_EQ(file[5] | file[6] << 8, 256) << "the data length";
        EXPECT_EQ(file[7] | file[8] << 8, 120) << "15 pixels wide";
        EXPECT_EQ(file[9] | file[10] << 8, 15);
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + 236, file.end()), std::vector<uint8_t>(27, 0));
        const std::vector<uint8_t> after = TilePixels(file);
        for (size_t i = 0; i < before.size(); ++i) {
            int expected = before[i];
            for (int e = 0; e < 5; ++e)
                if (expected == oldTop - e) expected = p.Top - e;
            EXPECT_EQ(after[i], expected) << p.Label << " pixel " << i;
        }
        for (int e = 0; e < 5; ++e) EXPECT_EQ(Shared.ShadeColours[static_cast<size_t>(e)], p.Top - e) << p.Label;
        EXPECT_EQ(CodeAdd.WallpaperMarkX, p.MarkX);
        EXPECT_EQ(CodeAdd.WallpaperMarkY, p.MarkY);
        EXPECT_EQ(Point(16, 16), after[16]) << p.Label << ": the desktop shows the new tile";
    }
}

// The "*" sits at the top-left corner until the first choice of the run, then at the preset
// chosen; a click with both buttons and keys other than Esc choose nothing.
TEST(Wallpaper, TheMarkStartsAtTheCornerAndOnlyALeftClickChooses) {
    Suite suite;
    const std::vector<uint8_t> before = FileBytes("bgtile.til");
    std::array<int, 64> corner{}, afterChoice{};
    PlayResult r = suite.Run(OpenWallpaper + "move 77 68\npress both\nwait 0.5\nrelease\nkey y\nkey Enter\nwait 0.5\n"
                                             "expect 50 50 27\nkey Esc\nwait 0.5\nexpect 75 15 133\n");
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(FileBytes("bgtile.til"), before) << "nothing chosen, nothing saved";
    EXPECT_EQ(CodeAdd.WallpaperMarkX, 0);
    EXPECT_EQ(CodeAdd.WallpaperMarkY, 0);

    r = suite.Run(OpenWallpaper + "wait 0.5\n");
    ASSERT_EQ(r.Status, 0) << r.Message;
    for (int i = 0; i < 64; ++i) corner[static_cast<size_t>(i)] = Point(i % 8, i / 8);
    EXPECT_NE(std::count(corner.begin(), corner.end(), 16), 0) << "the mark at (0, 0)";

    r = suite.Run(OpenWallpaper + "click 152 98\nwait 1\n" + OpenWallpaper + "wait 0.5\n");
    ASSERT_EQ(r.Status, 0) << r.Message;
    for (int i = 0; i < 64; ++i) afterChoice[static_cast<size_t>(i)] = Point(151 + i % 8, 97 + i / 8);
    EXPECT_NE(std::count(afterChoice.begin(), afterChoice.end(), 16), 0) << "the mark kept at Lt. Blue";
}

// The Wallpaper row lies over the Red check box: the press that chooses the row, held a moment as
// a hand holds it, opens the box and chooses nothing; a click made in the box then chooses.
TEST(Wallpaper, ThePressOnTheMenuRowChoosesNothing) {
    Suite suite;
    const std::vector<uint8_t> before = FileBytes("bgtile.til");
    const PlayResult r = suite.Run(
        "click 70 5\nwait 0.3\nmove 78 68\nwait 0.3\npress left\nwait 0.3\nrelease\nwait 0.5\n"
        "expect 50 50 27\nexpect 75 65 21\nexpect 20 15 133\n"
        "click 77 68\nwait 1\nexpect 20 15 253\n");
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_NE(FileBytes("bgtile.til"), before) << "Red, chosen in the box";
    EXPECT_EQ(CodeAdd.WallpaperMarkX, 76);
}

TEST(Wallpaper, ThePresetInUseRewritesTheSamePixels) {
    Suite suite;
    const std::vector<uint8_t> before = FileBytes("bgtile.til");
    const int top = TilePixels(before)[0];
    const PresetCase* same = nullptr;
    for (const PresetCase& p : Presets)
        if (p.Top == top) same = &p;
    ASSERT_NE(same, nullptr) << "the workspace tile uses one of the presets";
    ASSERT_EQ(suite.Run(OpenWallpaper + "click " + std::to_string(same->ClickX) + " " + std::to_string(same->ClickY) +
                        "\nwait 1\n")
                  .Status,
              0);
    const std::vector<uint8_t> after = FileBytes("bgtile.til");
    EXPECT_EQ(TilePixels(after), TilePixels(before));
}

// A bgtile.til that cannot be replaced: the error box, the file as it was, and the suite goes on
// with the new shades on its desktop until the main screen is built again.
TEST(Wallpaper, ASaveThatFailsShowsTheErrorBox) {
    Suite suite;
    const std::vector<uint8_t> before = FileBytes("bgtile.til");
    fs::permissions("bgtile.til", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const PlayResult r = suite.Run(OpenWallpaper + "click 77 68\nwait 1\nexpect 61 68 27\nexpect 63 70 21\n"
                                                   "key x\nwait 0.5\nexpect 20 15 253\nclick 10 5\nwait 0.5\nexpect 3 10 27\n");
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(FileBytes("bgtile.til"), before);
}

}  // namespace
}  // namespace moxil
