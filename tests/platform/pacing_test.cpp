// Pacing at yield points, against a backend with a real display interval: what waits and what
// never does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend.h"
#include "platform/dac.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace moxil {
namespace {

// A display at 60 Hz on a clock that only moves when someone waits.
class SixtyHertz final : public Backend {
public:
    void Pump(PollKind) override {}
    double Now() override { return Time; }
    void WaitFor(double seconds) override {
        if (seconds > 0) Time += seconds, Waited += seconds;
    }
    // An idle poll is recorded; one that waits for input alone ends at once, as if input came.
    void Idle(double seconds) override {
        Idles.push_back(seconds);
        if (!std::isinf(seconds)) WaitFor(seconds);
    }
    void Present(const Frame& frame) override {
        ++Presents;
        PixelsChanged.push_back(frame.PixelsChanged);
    }
    double PresentInterval() const override { return 1.0 / 60; }

    double Time = 1000, Waited = 0;
    int Presents = 0;
    std::vector<bool> PixelsChanged;  // each present's flag
    std::vector<double> Idles;
};

class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        InstallBackend(&Display);
        ResetPlatform();
    }
    void TearDown() override { InstallBackend(nullptr); }
    SixtyHertz Display;
};

TEST_F(Pacing, ClockReadsBetweenDrawingNeverWait) {
    // A tool that seeds its random numbers from the clock at every pixel of a 61 x 61 tile.
    for (int i = 0; i < 61 * 61; ++i) {
        PSet(i % 61, i / 61, i & 255);
        Timer();
    }
    EXPECT_LT(Display.Waited, 0.001);
}

TEST_F(Pacing, AnIdleInputPollWaitsForInputAloneAndADrawingLoopIsHeldToTheDisplay) {
    InKey();  // the switch-on frame is shown first
    Display.Idles.clear();
    for (int i = 0; i < 10; ++i) InKey();
    ASSERT_EQ(Display.Idles.size(), 10u);
    for (double idle : Display.Idles) EXPECT_TRUE(std::isinf(idle)) << "nothing but input can change";
    Display.Waited = 0;
    const int presents = Display.Presents;
    for (int i = 0; i < 60; ++i) {
        PSet(i, 0, 1 + i);
        InKey();
    }
    EXPECT_LE(Display.Presents - presents, 61) << "at most one present per refresh";
    EXPECT_GT(Display.Waited, 0.3) << "drawing between input polls goes at the display's pace";
}

// A change made, then the present it brings, and whether that present says the pixels changed.
struct PresentStep {
    const char* What;
    void (*Change)();
    bool PixelsChanged;
};

template <size_t N>
void ExpectPresents(SixtyHertz& display, const PresentStep (&steps)[N]) {
    for (const auto& step : steps) {
        display.PixelsChanged.clear();
        step.Change();
        InKey();  // waits for the next refresh, when it is not due yet
        InKey();
        ASSERT_EQ(display.PixelsChanged.size(), 1u) << step.What;
        EXPECT_EQ(display.PixelsChanged[0], step.PixelsChanged) << step.What;
    }
}

TEST_F(Pacing, APresentSaysWhetherThePixelsDifferFromTheLastOne) {
    InKey();  // the switch-on frame
    const PresentStep steps[] = {
        {"a pixel drawn", [] { PSet(5, 5, 9); }, true},
        {"the pointer moved", [] { PointerChanged(); }, false},
        {"a colour changed", [] { SetDac(9, 1, 2, 3); }, false},
        {"the screen redrawn with another pixel", [] { ClearScreen(0); PSet(6, 5, 9); }, true},
    };
    ExpectPresents(Display, steps);
}

TEST_F(Pacing, ARedrawOfWhatWasShownIsNoChangeWhateverRowsItCovers) {
    PSet(5, 150, 9);
    InKey();  // shown
    // Each redraw comes with a pointer move, so that a redraw found to be no change still
    // brings a present.
    const PresentStep steps[] = {
        {"a pixel drawn again", [] { PSet(5, 150, 9); PointerChanged(); }, false},
        {"a box drawn again", [] { Box(0, 0, 3, 3, 0); PointerChanged(); }, false},
        {"the whole screen written again", [] {
             const std::vector<uint8_t> shown(ScreenPixels(), ScreenPixels() + ScreenBytes);
             std::copy(shown.begin(), shown.end(), ScreenMemory());
             PointerChanged();
         }, false},
        {"a box drawn again and a pixel changed far below it",
         [] { Box(0, 0, 3, 3, 0); PSet(300, 190, 4); PointerChanged(); }, true},
    };
    ExpectPresents(Display, steps);
}

TEST_F(Pacing, ALoopThatWatchesTheClockWakesWhenItsValueChanges) {
    InKey();
    Display.Idles.clear();
    for (int i = 0; i < 50; ++i) {
        const float before = Timer();
        InKey();
        EXPECT_NE(Timer(), before) << "each wait ends when the clock shows a new value";
    }
    ASSERT_EQ(Display.Idles.size(), 50u);
    for (double idle : Display.Idles) {
        EXPECT_GT(idle, 0);
        EXPECT_LT(idle, 0.001) << "a float of 1000 s moves on every 61 microseconds";
    }
    // A loop that goes on polling without a look at the clock waits for input alone, after a
    // few polls.
    Display.Idles.clear();
    for (int i = 0; i < 20; ++i) InKey();
    ASSERT_EQ(Display.Idles.size(), 20u);
    EXPECT_TRUE(std::isinf(Display.Idles.back()));
    EXPECT_LE(std::count_if(Display.Idles.begin(), Display.Idles.end(), [](double s) { return !std::isinf(s); }), 8);
}

TEST_F(Pacing, InputNotYetReadIsNeverWaitedFor) {
    MouseReadStatus();
    Display.Idles.clear();
    PushKey("a");
    PushKey("b");
    EXPECT_EQ(InKey(), "a");
    EXPECT_EQ(InKey(), "b");
    // A press and its release between two status reads: the first read sees it down, the
    // second up, and neither waits.
    MouseSetButtons(1);
    MouseSetButtons(0);
    EXPECT_EQ(MouseReadStatus().Buttons, 1);
    EXPECT_EQ(MouseReadStatus().Buttons, 0);
    for (double idle : Display.Idles) EXPECT_EQ(idle, 0);
    Display.Idles.clear();
    MouseReadStatus();  // the program acts on the release it took
    MouseReadStatus();
    ASSERT_EQ(Display.Idles.size(), 1u);
    EXPECT_TRUE(std::isinf(Display.Idles[0])) << "then nothing is new";
}

// A loop that reads a key and then the mouse before it acts on the key, or the mouse and then a
// key: the second poll does not wait for more input, for the program has what it took to act on.
// Only the poll after that, with nothing new, waits.
TEST_F(Pacing, APollAfterInputWasTakenDoesNotWait) {
    struct Case {
        const char* What;
        void (*Arrives)();
        void (*First)();
        void (*Second)();
    };
    const Case cases[] = {
        {"a key, then the mouse", [] { PushKey("\x1b"); }, [] { EXPECT_EQ(InKey(), "\x1b"); },
         [] { MouseReadStatus(); }},
        {"a press, then a key", [] { MouseSetButtons(1); }, [] { EXPECT_EQ(MouseReadStatus().Buttons, 1); },
         [] { InKey(); }},
    };
    for (const Case& c : cases) {
        MouseReadStatus();
        InKey();
        Display.Idles.clear();
        c.Arrives();
        NoteInput();
        c.First();
        c.Second();
        EXPECT_TRUE(Display.Idles.empty()) << c.What;
        c.Second();
        ASSERT_EQ(Display.Idles.size(), 1u) << c.What;
        EXPECT_TRUE(std::isinf(Display.Idles[0])) << c.What;
        MouseSetButtons(0);
        NoteInput();
    }
}

}  // namespace
}  // namespace moxil
