// The script harness, the mouse driver model and the key buffer, driven as the suite drives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/script_backend.h"
#include "platform/system.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

TEST(Harness, AClickIsSeenByAStatusRead) {
    MouseStatus pressed{};
    const PlayResult r = PlayScript("click 100 50\n", [&] {
        for (;;) {
            const MouseStatus m = MouseReadStatus();
            if (m.Buttons) pressed = m;
        }
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(pressed.Buttons, 1);
    EXPECT_EQ(pressed.X, 200) << "screen x 100 is driver x 200";
    EXPECT_EQ(pressed.Y, 50);
}

TEST(Harness, AClickMovesFirstAndPressesOnlyWhereItLands) {
    // A drop-down picks the row it last saw the pointer on when the button goes down: the press
    // must come in a later status read than the move.
    MouseStatus before{}, pressed{};
    const PlayResult r = PlayScript("move 10 10\nclick 100 50\n", [&] {
        MouseStatus last{};
        for (;;) {
            const MouseStatus m = MouseReadStatus();
            if (m.Buttons && !pressed.Buttons) before = last, pressed = m;
            last = m;
        }
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(before.X, 200);
    EXPECT_EQ(before.Y, 50);
    EXPECT_EQ(before.Buttons, 0);
    EXPECT_EQ(pressed.Buttons, 1);
}

// A click stays down a moment after the program first sees it: a program that draws and pauses
// before it looks again still finds it down, once; one that reads a key first, or pauses long
// enough that a person would have let go, finds it up.
TEST(Harness, AClickIsDownUntilTheProgramLooksAgain) {
    struct Case {
        const char* What;
        std::function<void()> AfterPress;
        int DownReads;  // status reads that see the button down
    };
    const Case cases[] = {
        {"a pause of 0.125 s", [] { WaitPoint(0.125); }, 2},
        {"a pause, then a key poll", [] { WaitPoint(0.125), InKey(); }, 1},
        {"a pause of 0.3 s", [] { WaitPoint(0.3); }, 1},
    };
    for (const Case& c : cases) {
        int down = 0;
        const PlayResult r = PlayScript("click 100 50\nwait 1\n", [&] {
            for (;;)
                if (MouseReadStatus().Buttons) ++down, c.AfterPress();
        });
        EXPECT_EQ(r.Status, 0) << c.What << ": " << r.Message;
        EXPECT_EQ(down, c.DownReads) << c.What;
        EXPECT_TRUE(r.Notes.empty()) << c.What;
    }
}

// A click where the program reads no mouse, at a "press any key" box, goes unnoticed: the run
// goes on to the key, names the click's line, and leaves no press for a later read to find.
TEST(Harness, AClickTheProgramDoesNotReadIsTakenAsDone) {
    struct Case {
        const char* What;
        bool ReadsTheMoveFirst;  // the program reads the mouse until the pointer has moved
    };
    for (const Case& c : {Case{"nothing read", false}, Case{"the move read", true}}) {
        std::string key;
        MouseStatus after{};
        const PlayResult r = PlayScript("wait 0.1\nclick 100 50\nkey x\nwait 0.1\n", [&] {
            if (c.ReadsTheMoveFirst)
                while (MouseReadStatus().X != 200) {}
            while (key.empty()) key = InKey();
            after = MouseReadStatus();
            for (;;) MouseReadStatus();
        }, "box.play");
        EXPECT_EQ(r.Status, 0) << c.What << ": " << r.Message;
        EXPECT_EQ(key, "x") << c.What;
        EXPECT_EQ(after.Buttons, 0) << c.What;
        ASSERT_EQ(r.Notes.size(), 1u) << c.What;
        EXPECT_EQ(r.Notes[0], "box.play:2: the program did not read the mouse within 1 s; taken as done") << c.What;
    }
}

// Relative names in shot and expect-file mean the directory the run started in, wherever the
// program has gone since.
TEST(Harness, ShotsAndFileChecksUseTheStartDirectory) {
    testing::TempDir dir;
    std::filesystem::create_directory("sub");
    testing::TempDir::Write("sub/data.bin", "12345");
    const PlayResult r = PlayScript("wait 0.1\nexpect-file sub/data.bin 5\nshot t.png\n", [] {
        std::filesystem::current_path("sub");
        for (;;) MouseReadStatus();
    });
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "t.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sub" / "t.png"));
}

TEST(Harness, AReleaseIsTakenWhileTheProgramWaitsForAKey) {
    std::string key;
    const PlayResult r = PlayScript("press\nrelease\nkey Space\n", [&] {
        while (!MouseReadStatus().Buttons) {}
        for (;;) key += InKey();  // the button comes up unread
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(key, " ");
    EXPECT_EQ(MousePeek().Buttons, 0);
}

TEST(Harness, ADriverResetDoesNotHoldUpAClick) {
    // A program that resets the driver after every few reads, as the editors do after each
    // menu command, still takes a click made long into the run.
    int presses = 0;
    const PlayResult r = PlayScript("wait 90\nclick 20 20\nwait 0.1\n", [&] {
        for (int reads = 0;; ++reads) {
            if (reads % 50 == 0) MouseReset();
            if (MouseReadStatus().Buttons) ++presses;
        }
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_GT(presses, 0);
}

TEST(Harness, AWaitIsAsLongAsTheScriptSays) {
    float before = 0, after = 0;
    const PlayResult r = PlayScript("wait 150\n", [&] {
        before = Timer();
        for (;;) {
            MouseReadStatus();
            after = Timer();
        }
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_NEAR(after - before, 150, 0.1);
}

TEST(Harness, AKeyIsReadOnce) {
    std::string keys;
    const PlayResult r = PlayScript("key a\nkey Up\ntype b c\nwait 1\n", [&] {
        for (;;) keys += InKey();
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(keys, std::string("a\0Hb c", 6));
}

TEST(Harness, FailedExpectNamesTheLine) {
    const PlayResult r = PlayScript("wait 0.1\n# a comment\nexpect 3 4 9\n", [] {
        ClearScreen(2);
        for (;;) MouseReadStatus();
    }, "check.play");
    EXPECT_NE(r.Status, 0);
    EXPECT_EQ(r.Message, "check.play:3: expected colour 9 at (3, 4), found 2");
}

TEST(Harness, ScriptErrorsAndUntakenActions) {
    EXPECT_EQ(PlayScript("jump 1 2\n", [] {}).Message, "script:1: unknown action \"jump\"");
    // The program never reads keys: the key is not taken within 60 virtual seconds.
    const PlayResult stuck = PlayScript("key x\n", [] {
        for (;;) MouseReadStatus();
    });
    EXPECT_NE(stuck.Status, 0);
    EXPECT_EQ(stuck.Message, "script:1: not taken by the program after 60 s");
    // The program ends with script lines still to come.
    const PlayResult early = PlayScript("wait 0.1\nkey x\n", [] {
        for (int i = 0; i < 200; ++i) Timer();
    });
    EXPECT_NE(early.Status, 0);
    EXPECT_EQ(early.Message, "script:2: the program returned before this line was reached");
}

// Numbers no screen or clock could take are refused before the program starts.
TEST(Harness, NumbersOutOfRangeAreRefusedWithTheLine) {
    const struct {
        const char* Script;
        const char* Message;
    } cases[] = {{"move 1e300 2\n", "script:1: number out of range"},
                 {"wait 0\nexpect 1 2 1e9\n", "script:2: number out of range"},
                 {"click -2000000 5\n", "script:1: number out of range"},
                 {"wait -1\n", "script:1: \"wait\" takes 0 to 600 seconds"},
                 {"wait 601\n", "script:1: \"wait\" takes 0 to 600 seconds"}};
    for (const auto& c : cases) {
        const PlayResult r = PlayScript(c.Script, [] {});
        EXPECT_NE(r.Status, 0) << c.Script;
        EXPECT_EQ(r.Message, c.Message) << c.Script;
    }
}

TEST(Harness, WaitAdvancesTheVirtualClock) {
    float before = 0, after = 0;
    PlayScript("wait 2.5\n", [&] {
        before = Timer();
        for (;;) after = Timer();
    });
    EXPECT_NEAR(after - before, 2.5, 0.05);
}

TEST(Mouse, ShowAndHideNestAndResetHides) {
    PlayScript("wait 0.01\n", [] {
        MouseReset();
        EXPECT_FALSE(MousePointerVisible());
        MouseShow();
        EXPECT_TRUE(MousePointerVisible());
        MouseShow();  // a second show does not bank a later hide
        MouseHide();
        EXPECT_FALSE(MousePointerVisible());
        MouseHide();
        MouseShow();
        EXPECT_FALSE(MousePointerVisible()) << "two hides need two shows";
        MouseShow();
        EXPECT_TRUE(MousePointerVisible());
        for (;;) MouseReadStatus();
    });
}

TEST(Mouse, RangesConfineThePointer) {
    MouseStatus seen{};
    PlayScript("move 300 190\nmove 0 0\n", [&] {
        MouseReset();
        MouseSetHorizontalRange(400, 100);  // bounds in either order
        MouseSetVerticalRange(20, 150);
        EXPECT_EQ(MousePeek().X, 320);
        for (;;) {
            seen = MouseReadStatus();
            if (seen.X == 100) break;
        }
        EXPECT_EQ(seen.Y, 20);
        MouseSetPosition(639, 199);
        EXPECT_EQ(MousePeek().X, 400);
        EXPECT_EQ(MousePeek().Y, 150);
        for (;;) MouseReadStatus();
    });
    EXPECT_EQ(seen.X, 100);
}

}  // namespace
}  // namespace moxil
