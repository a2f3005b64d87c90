// Waits taken on account: the program's clock runs ahead by short waits and the real clock
// catches up before a frame is shown, so a program sees and shows what it would have waiting
// each time, with far fewer real waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/wait_account.h"
#include "shell/palette.h"

namespace moxil {
namespace {

constexpr double Frame = 1.0 / 60;

TEST(WaitAccount, RunsAheadUpToItsLimitAndCountsWhatIsOwed) {
    WaitAccount account(Frame);
    const struct {
        const char* What;
        double Seconds, Now;  // the wait asked for, at this real time
        double RealWait;      // what the wait costs in real time
        double OwedAfter;     // owed at the same real time afterwards
    } steps[] = {
        {"a short wait goes on account", 0.004, 10.0, 0, 0.004},
        {"and another adds to it", 0.004, 10.0, 0, 0.008},
        {"owing less as real time passes", 0.004, 10.005, 0, 0.007},
        {"a wait that would pass the limit is slept, what is owed with it", 0.012, 10.005, 0.019, 0.007},
        {"a wait once the real clock caught up starts from it", 0.004, 11.0, 0, 0.004},
        {"a wait that is longer than the limit alone", 0.5, 12.0, 0.5, 0},
    };
    for (const auto& step : steps) {
        EXPECT_NEAR(account.Wait(step.Seconds, step.Now), step.RealWait, 1e-12) << step.What;
        EXPECT_NEAR(account.Owed(step.Now), step.OwedAfter, 1e-12) << step.What;
    }
}

// A 60 Hz display whose real clock moves only when it waits. On account, it takes waits as the
// page does: the program's clock is the real one plus what is owed, and a present sleeps that.
class Display final : public Backend {
public:
    explicit Display(bool onAccount) : OnAccount(onAccount) {}
    void Pump(PollKind) override {}
    double Now() override { return Real + Account.Owed(Real); }
    void WaitFor(double seconds) override {
        if (seconds <= 0) return;
        seconds = std::max(seconds, 1e-6);  // as on a real clock, which moves while one waits
        const double wait = OnAccount ? Account.Wait(seconds, Real) : seconds;
        if (wait > 0) Real += wait, ++RealWaits;
    }
    void Idle(double seconds) override {
        if (seconds < 1) WaitFor(seconds);
    }
    void Present(const moxil::Frame&) override {
        if (const double owed = Account.Owed(Real); owed > 0) Real += owed, ++RealWaits;
        ShownAt.push_back(Real);
    }
    double PresentInterval() const override { return Frame; }

    bool OnAccount;
    WaitAccount Account{Frame};
    double Real = 0;
    int RealWaits = 0;
    std::vector<double> ShownAt;  // the real time of each frame
};

// What the suite does between input: a palette fade, a box zooming in counted-loop pauses, a
// line drawn a pixel per poll, and a pause.
void Busy() {
    Fade("Out", 5);
    Fade("in", 5);
    for (int r = 1; r < 40; ++r) {
        Box(160 - r, 100 - r, 160 + r, 100 + r, 15);
        IdleLoop(20001);
    }
    for (int x = 0; x < 100; ++x) {
        PSet(x, 5, 4);
        InKey();
    }
    Pause(0.1);
    PSet(0, 0, 1);
    InKey();
}

std::vector<double> Play(Display& display) {
    InstallBackend(&display);
    ResetPlatform();
    Busy();
    InstallBackend(nullptr);
    return display.ShownAt;
}

TEST(WaitAccount, FramesAppearWhenTheyWouldWaitingEachTimeWithAFractionOfTheWaits) {
    Display waiting(false), onAccount(true);
    const std::vector<double> expected = Play(waiting);
    const std::vector<double> shown = Play(onAccount);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], expected[i], 1e-9) << "frame " << i;
    EXPECT_NEAR(onAccount.Real, waiting.Real, 1e-9) << "the same time passes";
    EXPECT_LE(onAccount.RealWaits, static_cast<int>(shown.size()) + 2) << "about a wait a frame";
    EXPECT_GT(waiting.RealWaits, 2 * onAccount.RealWaits);
}

}  // namespace
}  // namespace moxil
