// The clock and the random numbers.
#pragma once

namespace moxil {

// Seconds since midnight in single precision, read without waiting. A yield point.
float Timer();
// Lets about `seconds` pass: real time in a window, a jump of the virtual clock headless.
// Input keeps arriving meanwhile.
void Pause(double seconds);
// An idle loop of the given number of turns, as the original counted them: a few milliseconds
// per thousand turns, enough for an animation step to be seen.
void IdleLoop(long turns);

// Pseudo-random numbers in [0, 1).
float Rnd();
void Randomize(double seed);
void ResetRandom();

}  // namespace moxil
