// Yield points, pacing and the whole-machine state. Every input poll, clock read and pause comes
// through here: pending input is delivered, a changed frame is presented at most once per display
// refresh, and a poll with nothing new to see blocks until input arrives or the clock the program
// watches shows a new value.
#pragma once
#include <string>

#include "platform/backend.h"

namespace moxil {

// A yield point of the given kind (mouse status, key read, clock read).
void YieldPoint(PollKind kind);
// The program read the clock and saw `value`.
void ClockRead(float value);
// Lets `seconds` pass while input and presents go on.
void WaitPoint(double seconds);
// The pointer moved, appeared or vanished: the frame must be shown again.
void PointerChanged();
// Presents now if anything changed (used before a blocking end, so the last frame is seen).
void PresentNow();
// Counts input events delivered by the backend; a poll that sees no new ones is idle.
void NoteInput();
// The program has taken new input (a key, a changed mouse status): its next poll does not wait.
void NoteInputTaken();
// The input events delivered so far, for a backend's wait that ends when input comes.
long InputEventsDelivered();

// Puts every platform service back to its switch-on state: screen, palette, mouse, keys, clock
// bookkeeping, files, errors. Tests and repeated runs in one process start from here.
void ResetPlatform();

}  // namespace moxil
