// Short waits taken on account: a backend for which every wake is dear (the page, where each
// one unwinds and rewinds the program's stack) lets the program's clock run ahead by the waits it
// asks for and sleeps them off at once, before the next frame is shown or when they add up to more
// than a frame, so the frames and the clock the program sees are those of waiting each time.
#pragma once
#include <algorithm>
#include <limits>

namespace moxil {

class WaitAccount {
public:
    // `limit`: how many seconds the program's clock may run ahead of the real one.
    explicit WaitAccount(double limit) : Limit(limit) {}

    // A wait of `seconds` asked for at real time `now` (seconds on a steady clock): the real
    // seconds to wait for it, what is owed included; 0 when it was taken on account.
    double Wait(double seconds, double now) {
        const double end = std::max(now, ClockAt) + seconds;
        if (end - now > Limit) return end - now;
        ClockAt = end;
        return 0;
    }

    // How many seconds the program's clock is ahead of the real one at real time `now`: what is
    // to be slept before a frame is shown.
    double Owed(double now) const { return std::max(0.0, ClockAt - now); }

private:
    double Limit;
    // The real time the program's clock stands at while it is ahead.
    double ClockAt = -std::numeric_limits<double>::infinity();
};

}  // namespace moxil
