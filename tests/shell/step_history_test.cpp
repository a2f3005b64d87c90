// The history container on its own: a difference turns either string of its pair into the other
// whatever their lengths and contents, steps go back and forward through the same states, a new
// state drops the steps ahead, the oldest steps go once a limit is reached, and the saved state
// is known by its bytes, however it is reached.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shell/step_history.h"

namespace moxil {
namespace {

StateBytes Bytes(const std::string& s) { return StateBytes(s.begin(), s.end()); }

StateBytes Noise(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    StateBytes s(n);
    for (uint8_t& b : s) b = static_cast<uint8_t>(random());
    return s;
}

TEST(StepHistory, ADifferenceTurnsEitherStringIntoTheOther) {
    const StateBytes long0(70000, 0), long5(70000, 5);
    StateBytes oneChanged = long0;
    oneChanged[40000] = 9;
    struct Pair {
        const char* What;
        StateBytes A, B;
    };
    const Pair pairs[] = {
        {"both empty", {}, {}},
        {"from nothing", {}, Bytes("abc")},
        {"equal", Bytes("same bytes"), Bytes("same bytes")},
        {"grown", Bytes("abcd"), Bytes("abcdefghijklmnop")},
        {"shrunk to nothing", Bytes("abcdefgh"), {}},
        {"runs and literals", Bytes("aaaaaaaabxyzzzzzzzzzzq"), Bytes("aaaaaaaabxyqqqqqqqzzzzq")},
        {"one byte of many", long0, oneChanged},
        {"every byte of many", long0, long5},
        {"noise of two lengths", Noise(5000, 1), Noise(4096, 2)},
    };
    for (const Pair& p : pairs) {
        const std::vector<uint8_t> delta = EncodeDelta(p.A, p.B);
        StateBytes s = p.A;
        ApplyDelta(delta, s, p.B.size());
        EXPECT_EQ(s, p.B) << p.What << ": forward";
        ApplyDelta(delta, s, p.A.size());
        EXPECT_EQ(s, p.A) << p.What << ": back";
        // Never much more than the bytes themselves.
        EXPECT_LE(delta.size(), std::max(p.A.size(), p.B.size()) + 8) << p.What;
    }
    EXPECT_LE(EncodeDelta(long0, oneChanged).size(), 12u) << "one changed byte of 70,000";
    EXPECT_LE(EncodeDelta(long0, long5).size(), 8u) << "a fill";
}

TEST(StepHistory, StepsGoBackAndForwardThroughTheSameStates) {
    StepHistory h({100, 1 << 20});
    const StateBytes states[] = {Bytes("0"), Bytes("one"), Bytes("two two"), Bytes("3")};
    h.Start(states[0]);
    EXPECT_FALSE(h.Record(states[0])) << "no change is no step";
    for (int k = 1; k < 4; ++k) EXPECT_TRUE(h.Record(states[k], 10 * k));
    EXPECT_EQ(h.StepCount(), 3u);
    int tag = 0;
    for (int k = 2; k >= 0; --k) {
        ASSERT_TRUE(h.CanStepBack());
        EXPECT_EQ(h.StepBack(tag), states[k]);
        EXPECT_EQ(tag, 10 * (k + 1)) << "the tag of the step taken back";
    }
    EXPECT_FALSE(h.CanStepBack());
    for (int k = 1; k < 4; ++k) {
        ASSERT_TRUE(h.CanStepForward());
        EXPECT_EQ(h.StepForward(tag), states[k]);
        EXPECT_EQ(tag, 10 * k);
    }
    EXPECT_FALSE(h.CanStepForward());

    // Two back, then a new state: the two ahead are gone.
    h.StepBack(tag);
    h.StepBack(tag);
    EXPECT_TRUE(h.Record(Bytes("new")));
    EXPECT_FALSE(h.CanStepForward());
    EXPECT_EQ(h.StepCount(), 2u);
    EXPECT_EQ(h.StepBack(tag), states[1]);
}

TEST(StepHistory, TheSavedStateIsKnownByItsBytes) {
    StepHistory h({100, 1 << 20});
    int tag = 0;
    h.Start(Bytes("start"));
    EXPECT_TRUE(h.AtSaved()) << "the start counts as saved";
    h.Record(Bytes("a"));
    EXPECT_FALSE(h.AtSaved());
    h.MarkSaved();
    h.Record(Bytes("b"));
    EXPECT_FALSE(h.AtSaved());
    h.StepBack(tag);
    EXPECT_TRUE(h.AtSaved()) << "back at the saved state";
    h.StepBack(tag);
    EXPECT_FALSE(h.AtSaved());
    h.Record(Bytes("c"));  // drops "a", the saved state, and "b"
    EXPECT_FALSE(h.AtSaved()) << "a new state at the saved one's place is not the saved one";
    h.Record(Bytes("a"));
    EXPECT_TRUE(h.AtSaved()) << "the saved bytes again, by another way";
    h.StepBack(tag);
    EXPECT_FALSE(h.AtSaved());

    // A state begun new loses nothing either, and leaves the saved one as it was.
    h.Record(Bytes("empty"));
    h.MarkNew();
    h.Record(Bytes("drawn on"));
    EXPECT_FALSE(h.AtSaved());
    h.StepBack(tag);
    EXPECT_TRUE(h.AtSaved()) << "the new state";
    h.Record(Bytes("a"));
    EXPECT_TRUE(h.AtSaved()) << "the saved state";
}

TEST(StepHistory, TheOldestStepsGoAtTheLimits) {
    StepHistory bySteps({3, 1 << 20});
    bySteps.Start(Bytes("0"));
    for (char c = '1'; c <= '6'; ++c) bySteps.Record(StateBytes{static_cast<uint8_t>(c)});
    EXPECT_EQ(bySteps.StepCount(), 3u);
    int tag = 0, back = 0;
    while (bySteps.CanStepBack()) bySteps.StepBack(tag), ++back;
    EXPECT_EQ(back, 3);
    EXPECT_EQ(bySteps.Current(), Bytes("3")) << "the oldest state still reached";

    // States of noise cost their whole size: the bytes limit keeps as many as fit, no more.
    const size_t size = 10000, limit = 200000;
    StepHistory byBytes({1000, limit});
    byBytes.Start(Noise(size, 0));
    for (unsigned k = 1; k <= 100; ++k) {
        byBytes.Record(Noise(size, k));
        ASSERT_LE(byBytes.StepBytes(), limit) << "after step " << k;
    }
    EXPECT_GE(byBytes.StepCount(), limit / (size + 200));
    EXPECT_LT(byBytes.StepCount(), limit / size + 1);
    while (byBytes.CanStepBack()) byBytes.StepBack(tag);
    EXPECT_EQ(byBytes.Current(), Noise(size, static_cast<unsigned>(100 - byBytes.StepCount())));
}

}  // namespace
}  // namespace moxil
