// Pacing at yield points, against a backend with a real display interval: what waits and what
// never does.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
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
    void Present(const Frame&) override { ++Presents; }
    double PresentInterval() const override { return 1.0 / 60; }

    double Time = 1000, Waited = 0;
    int Presents = 0;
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

TEST_F(Pacing, AnIdleInputPollWaitsAndADrawingLoopIsHeldToTheDisplay) {
    InKey();  // the switch-on frame is shown first
    Display.Waited = 0;
    for (int i = 0; i < 10; ++i) InKey();
    EXPECT_NEAR(Display.Waited, 10 * 0.010, 1e-9) << "nothing to do: a short wait each";
    Display.Waited = 0;
    const int presents = Display.Presents;
    for (int i = 0; i < 60; ++i) {
        PSet(i, 0, 1 + i);
        InKey();
    }
    EXPECT_LE(Display.Presents - presents, 61) << "at most one present per refresh";
    EXPECT_GT(Display.Waited, 0.3) << "drawing between input polls goes at the display's pace";
}

}  // namespace
}  // namespace moxil
