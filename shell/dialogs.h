// The error box that every run-time error and refused file leads to, the program-wide error
// handler that shows it, and the one-line text field.
#pragma once
#include <cstdint>
#include <string>

#include "platform/errors.h"

namespace moxil {

// Shows the message chosen by ErrorCode in a box over the middle of the screen, waits for a key,
// restores the screen and sets StatusFlag to 1. An empty ErrorCode shows nothing; "LostFile"
// ends the program with a note naming the start directory.
void ErrorBox();
// The message line the box shows for an error code and the cause the platform found (none: the
// code's own message).
std::string BoxMessage(const std::string& code, ErrorCause cause);

// The handler installed for every run-time error: the error box, then the failing service
// returns and the caller carries on. Where the platform knows why a file service failed (no
// space, no permission, a read-only file or disk, not a file), the box says that instead.
void ErrorTrap();
// Installs ErrorTrap as the program-wide handler.
void InstallErrorTrap();

// A text field at (x, y): keys are collected into EntryText until Enter or Esc, drawn in colour
// 1 on the face colour, Backspace taking one back. A negative maxlen is free text (codes 32..122
// and "~") and is made positive; otherwise EntryMode "Sourcer" takes digits and letters,
// "DirList" those and "*" and ".", any other mode nothing. Returns EntryText, or "Esc" when Esc
// ended it; EntryMode is emptied.
std::string GetText(int x, int y, int16_t& maxlen);

}  // namespace moxil
