// A linear history of an editor's states for stepping back and forward. The editor hands in its
// whole state as bytes whenever it may have changed; a state unlike the last one is a new step.
// Each step is kept as the difference of two states (their bytes exclusive-ored, runs squeezed),
// which serves both directions, so a small change costs a few bytes whatever the state's size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace moxil {

using StateBytes = std::vector<uint8_t>;

struct HistoryLimits {
    size_t MaxSteps;  // steps kept behind and ahead of the state in hand
    size_t MaxBytes;  // the steps' memory, bookkeeping included; the oldest steps go first
};

class StepHistory {
public:
    explicit StepHistory(HistoryLimits limits) : Limits(limits) {}

    // Forgets every step; `state` is the state in hand, and counts as saved.
    void Start(StateBytes state);
    // A state unlike the one in hand becomes a new step (dropping the steps ahead), tagged with
    // what the editor wants back when the step is taken again. False when nothing changed.
    bool Record(const StateBytes& state, int tag = 0);
    bool CanStepBack() const { return Position > 0; }
    bool CanStepForward() const { return Position < Steps.size(); }
    // The state before the last step, or after the next one; the tag is that step's. Only when
    // CanStepBack / CanStepForward.
    const StateBytes& StepBack(int& tag);
    const StateBytes& StepForward(int& tag);
    const StateBytes& Current() const { return Head; }

    // The state in hand is the one on disk; a state with the same bytes, however it is reached,
    // is the saved one again.
    void MarkSaved() { Saved = Head; }
    // The state in hand was begun new (an empty font or map): nothing is lost with it either.
    void MarkNew() { New = Head; }
    bool AtSaved() const { return Head == Saved || (!New.empty() && Head == New); }

    size_t StepCount() const { return Steps.size(); }
    size_t StepsBehind() const { return Position; }
    // The steps' memory as charged against MaxBytes, and the state in hand besides.
    size_t StepBytes() const { return Charged; }
    size_t MemoryBytes() const { return Charged + Head.capacity() + Saved.capacity() + New.capacity() + sizeof(*this); }

private:
    struct Step {
        std::vector<uint8_t> Delta;
        uint32_t BeforeSize = 0, AfterSize = 0;
        int Tag = 0;
    };
    static size_t Cost(const Step& step);
    void DropAhead();
    void DropOldest();

    HistoryLimits Limits;
    StateBytes Head, Saved, New;
    std::deque<Step> Steps;
    size_t Position = 0;  // steps behind the state in hand
    size_t Charged = 0;
};

// The difference of two byte strings (the shorter one padded with zeros), exclusive-ored and
// squeezed into runs; applying it to either string gives the other.
std::vector<uint8_t> EncodeDelta(const StateBytes& a, const StateBytes& b);
// `state` turned into the other string of its pair, `size` bytes long.
void ApplyDelta(const std::vector<uint8_t>& delta, StateBytes& state, size_t size);

// Little-endian 16-bit fields for the editors' state layouts.
void PutWord(StateBytes& out, int value);
int GetWord(const StateBytes& in, size_t at);

}  // namespace moxil
