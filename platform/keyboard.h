// The keyboard buffer: keys wait here until the program reads them, one at a time. A key is one
// character, or two (a zero character, then the scan code) for an extended key.
#pragma once
#include <string>

namespace moxil {

namespace Scan {
constexpr int Up = 72, Down = 80, Left = 75, Right = 77;
constexpr int F1 = 59;  // F1..F10 are 59..68
constexpr int Z = 44;   // the Z key, whose extended key is Ctrl+Shift+Z (below)
}  // namespace Scan

// The Ctrl keys the editors read: Ctrl+Z (step back), Ctrl+Y and Ctrl+Shift+Z (step forward),
// Ctrl+P (play a sheet). Ctrl and a letter is the letter's control character (code 1..26, so
// Ctrl+Z is 26, Ctrl+Y 25, Ctrl+P 16); Ctrl+Shift+Z has no character of its own and arrives as
// the extended key of the Z key's scan code (0, 44). Every backend delivers them through
// ControlKey, which gives "" for the combinations the suite does not read.
std::string ControlKey(char letter, bool shift);
extern const std::string CtrlZ, CtrlY, CtrlShiftZ, CtrlP;

// Reads one key without waiting; "" when none is waiting. A yield point.
std::string InKey();
// The key (or any text) with its letters in upper case, as the editors compare their keys.
std::string UpperKey(std::string key);
// Backend side.
void PushKey(const std::string& key);
// A key's auto-repeat: added only when the buffer holds no earlier repeat of the same key.
// Returns whether it was added.
bool PushRepeatKey(const std::string& key);
std::string ExtendedKey(int scanCode);
bool KeyWaiting();
int KeysRead();  // keys taken by the program so far
void ResetKeyboard();

}  // namespace moxil
