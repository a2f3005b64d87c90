// The keyboard buffer: keys wait here until the program reads them, one at a time. A key is one
// character, or two (a zero character, then the scan code) for an extended key.
#pragma once
#include <string>

namespace moxil {

namespace Scan {
constexpr int Up = 72, Down = 80, Left = 75, Right = 77;
constexpr int F1 = 59;  // F1..F10 are 59..68
}  // namespace Scan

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
