// The welcome box and the credits screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dac.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text_screen.h"
#include "shell/font_text.h"
#include "shell/palette.h"
#include "shell/screens.h"
#include "shell/shared.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

using testing::Headless;
using testing::ReadLine;

// Plays each screen headless against a scripted keyboard, then reads the picture back once the run
// is over, so the checks rely on the screen and DAC keeping their last contents. Headless loads a
// font whose glyphs ReadLine can decode, which is how text, start column and row colours are
// recovered from pixels. Welcome is also run with the workspace's own font, where the test looks
// at the run's status and the saved picture instead of decoding text.
struct Line {
    int Y;
    const char* Text;
    // Colours of glyph rows 2 and 7: equal for a line in one colour, different for a line drawn in
    // a ramp.
    int Row2, Row7;
};

TEST(Welcome, BoxAndLines) {
    const PlayResult r = Headless("wait 1\n", [] {
        // The script has no key, so it runs out while Welcome is still waiting and the run ends
        // there with status 0; the next statement is reached if Welcome returns by itself.
        Welcome();
        ADD_FAILURE() << "returned without a key";
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    constexpr Line lines[] = {
        {45, "Welcome to the Moxil", 1, 1},
        {55, "This set of editing Utilities", 1, 1},
        {65, "should be make it very easy to", 1, 1},
        {75, "create great graphics, cool fonts", 1, 1},
        {85, "and good maps.  In Addtion, MOXIL", 1, 1},
        {95, "will add the code required to", 1, 1},
        {105, "use each utility to a basic file.", 1, 1},
        {115, "Press Any Key and Have Fun!", 4, 4},
        {150, "Version 2.1", 248, 253},
    };
    for (const Line& l : lines) {
        const auto read = ReadLine(l.Y, 24, 53, 262);
        EXPECT_EQ(read.Text, l.Text) << l.Y;
        // Lines are centred on x 150 at 5.5 pixels a character, and a ramp line counts one
        // character more. "Version 2.1" has 11, counted as 12, so it starts at 150 - 33 = 117; a
        // flat line of 30 starts at 67.5, which rounds to the even 68.
        const int length = static_cast<int>(std::string(l.Text).size()) + (l.Row2 != l.Row7);
        EXPECT_EQ(read.X, static_cast<int>(std::nearbyint(150 - length * 5.5 / 2))) << l.Y;
        EXPECT_EQ(read.Colours[2], l.Row2) << l.Y;
        EXPECT_EQ(read.Colours[7], l.Row7) << l.Y;
    }
    // The notice line: ours, in an upward ramp below 158.
    const auto notice = ReadLine(140, 24, 53, 262);
    EXPECT_NE(notice.Text.find("Moxil"), std::string::npos) << notice.Text;
    EXPECT_EQ(notice.Colours[2], 155);
    EXPECT_EQ(notice.Colours[7], 150);
    EXPECT_EQ(Point(50, 40), 27);
    EXPECT_EQ(Point(263, 158), 27);
}

TEST(Welcome, AnyKeyReturns) {
    bool returned = false;
    const PlayResult r = Headless("wait 0.5\nkey Space\n", [&] {
        Welcome();
        // Status 0 would not prove the return, since a script that runs out during the wait gives
        // it too.
        returned = true;
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_TRUE(returned);
}

// The start-up script, run in-process with the workspace's font and palette when they have been
// built (the readable test font otherwise): start-up as far as the welcome box.
TEST(Welcome, StartUpScript) {
    std::ifstream in(MOXIL_SOURCE_DIR "/tests/scripts/welcome.play");
    ASSERT_TRUE(in) << "the welcome script is missing";
    std::stringstream script;
    script << in.rdbuf();
    const std::string workspace = MOXIL_WORKSPACE_DIR;
    testing::TempDir dir;
    const PlayResult r = Headless(script.str(), [&] {
        SetGraphicsScreen();
        LoadFont(workspace + "/moxil.qbf");
        if (FileExists(workspace + "/moxil.pal")) LoadPal(workspace + "/moxil.pal");
        Welcome();
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_GT(FileSize("welcome.png"), 0);
}

TEST(Credits, FadeInLinesAndTheKeyThatEnds) {
    const PlayResult r = Headless("wait 1\nkey x\n", [] {
        for (auto& e : Shared.PalArray) e = {30, 40, 50};
        // Each row gets its own number as colour, so row 100 would still read 100 if Credits did
        // not clear it.
        for (int y = 0; y < ScreenHeight; ++y) BoxFill(0, y, 319, y, y);
        Credits();
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_TRUE(GetDac(100) == (Rgb6{30, 40, 50})) << "faded in to PalArray";
    EXPECT_EQ(Point(0, 100), 0) << "the screen was cleared";
    const auto heading = ReadLine(130, 0);
    EXPECT_EQ(heading.Text, "Special Thanx to:");
    EXPECT_EQ(heading.X, 100) << "150 - 18 x 5.5 / 2 = 100.5, halves to even";
    EXPECT_EQ(heading.Colours[2], 248);
    struct Ramp {
        int Y, Row2, Row7;
    };
    constexpr Ramp ramps[] = {{10, 23, 28}, {20, 26, 21}, {140, 211, 216}, {150, 211, 216}, {170, 238, 233}, {180, 238, 233}};
    for (const Ramp& l : ramps) {
        const auto read = ReadLine(l.Y, 0);
        EXPECT_FALSE(read.Text.empty()) << l.Y;
        EXPECT_EQ(read.Colours[2], l.Row2) << l.Y;
        EXPECT_EQ(read.Colours[7], l.Row7) << l.Y;
        EXPECT_LT(read.X + 6 * static_cast<int>(read.Text.size()), 320) << l.Y;
    }
    EXPECT_NE(ReadLine(10, 0).Text.find("Moxil"), std::string::npos);

    // The key ends it: a script line after it is never reached.
    const PlayResult ended = Headless("wait 1\nkey x\nwait 1\n", [] { Credits(); });
    EXPECT_NE(ended.Status, 0);
    EXPECT_NE(ended.Message.find(":3:"), std::string::npos) << ended.Message;
}

}  // namespace
}  // namespace moxil
