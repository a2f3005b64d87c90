// The history's steps and their squeezed differences. A difference is a string of tokens, each a
// count (7 bits a byte, low bits first) whose lowest bit says what follows: 1, a run of one byte
// value; 0, that many bytes as they are. Unchanged bytes exclusive-or to zero, so an edit that
// touches a few pixels or cells comes down to a handful of tokens.
#include "shell/step_history.h"

#include <algorithm>

namespace moxil {
namespace {

// Shorter runs cost more as a token than as plain bytes inside a literal.
constexpr size_t ShortestRun = 4;
// A step's bookkeeping beyond its bytes: the deque's slot and the allocator's header.
constexpr size_t StepOverhead = 64;

void PutCount(std::vector<uint8_t>& out, size_t count, bool run) {
    size_t v = count << 1 | (run ? 1 : 0);
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

size_t GetCount(const std::vector<uint8_t>& in, size_t& at) {
    size_t v = 0;
    for (int shift = 0; at < in.size(); shift += 7) {
        const uint8_t b = in[at++];
        v |= static_cast<size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return v;
}

}  // namespace

std::vector<uint8_t> EncodeDelta(const StateBytes& a, const StateBytes& b) {
    const size_t n = std::max(a.size(), b.size());
    std::vector<uint8_t> x(n);
    for (size_t i = 0; i < n; ++i) x[i] = static_cast<uint8_t>((i < a.size() ? a[i] : 0) ^ (i < b.size() ? b[i] : 0));

    std::vector<uint8_t> out;
    size_t literal = 0;  // start of the bytes not yet written
    auto flush = [&](size_t end) {
        if (end > literal) {
            PutCount(out, end - literal, false);
            out.insert(out.end(), x.begin() + static_cast<long>(literal), x.begin() + static_cast<long>(end));
        }
    };
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && x[j] == x[i]) ++j;
        if (j - i >= ShortestRun) {
            flush(i);
            PutCount(out, j - i, true);
            out.push_back(x[i]);
            literal = j;
        }
        i = j;
    }
    flush(n);
    out.shrink_to_fit();
    return out;
}

void ApplyDelta(const std::vector<uint8_t>& delta, StateBytes& state, size_t size) {
    size_t covered = state.size();
    for (size_t at = 0, pos = 0; at < delta.size();) {
        const size_t v = GetCount(delta, at);
        const size_t count = v >> 1;
        covered = std::max(covered, pos + count);
        if (state.size() < covered) state.resize(covered, 0);
        if (v & 1) {
            const uint8_t value = at < delta.size() ? delta[at++] : 0;
            for (size_t k = 0; k < count; ++k) state[pos + k] ^= value;
        } else {
            for (size_t k = 0; k < count && at < delta.size(); ++k) state[pos + k] ^= delta[at++];
        }
        pos += count;
    }
    state.resize(size);
}

void PutWord(StateBytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

int GetWord(const StateBytes& in, size_t at) {
    if (at + 1 >= in.size()) return 0;
    return static_cast<int16_t>(in[at] | in[at + 1] << 8);
}

size_t StepHistory::Cost(const Step& step) { return step.Delta.capacity() + sizeof(Step) + StepOverhead; }

void StepHistory::Start(StateBytes state) {
    Head = std::move(state);
    Saved = Head;
    New.clear();
    Steps.clear();
    Position = 0;
    Charged = 0;
}

bool StepHistory::Record(const StateBytes& state, int tag) {
    if (state == Head) return false;
    DropAhead();
    Step step{EncodeDelta(Head, state), static_cast<uint32_t>(Head.size()), static_cast<uint32_t>(state.size()), tag};
    Charged += Cost(step);
    Steps.push_back(std::move(step));
    ++Position;
    Head = state;
    while (Steps.size() > 1 && (Steps.size() > Limits.MaxSteps || Charged > Limits.MaxBytes)) DropOldest();
    return true;
}

const StateBytes& StepHistory::StepBack(int& tag) {
    const Step& step = Steps[--Position];
    ApplyDelta(step.Delta, Head, step.BeforeSize);
    tag = step.Tag;
    return Head;
}

const StateBytes& StepHistory::StepForward(int& tag) {
    const Step& step = Steps[Position++];
    ApplyDelta(step.Delta, Head, step.AfterSize);
    tag = step.Tag;
    return Head;
}

void StepHistory::DropAhead() {
    while (Steps.size() > Position) {
        Charged -= Cost(Steps.back());
        Steps.pop_back();
    }
}

void StepHistory::DropOldest() {
    Charged -= Cost(Steps.front());
    Steps.pop_front();
    --Position;
}

}  // namespace moxil
