// The key buffer. Like the BIOS buffer it holds fifteen keys; keys typed into a full buffer
// are dropped. A key held down repeats only while the buffer holds no earlier repeat of it, so
// it stops acting as soon as it is released.
#include "platform/keyboard.h"

#include <cctype>
#include <deque>

#include "platform/backend.h"
#include "platform/system.h"

namespace moxil {
namespace {
constexpr size_t Capacity = 15;
struct BufferedKey {
    std::string Key;
    bool Repeat = false;  // made by the key's auto-repeat, not by a press of it
};
std::deque<BufferedKey> Buffer;
int Taken = 0;

void Push(const std::string& key, bool repeat) {
    if (!key.empty() && Buffer.size() < Capacity) Buffer.push_back({key, repeat});
}
}  // namespace

std::string InKey() {
    YieldPoint(PollKind::Key);
    if (Buffer.empty()) return "";
    std::string key = std::move(Buffer.front().Key);
    Buffer.pop_front();
    ++Taken;
    NoteInputTaken();
    return key;
}

void PushKey(const std::string& key) { Push(key, false); }

bool PushRepeatKey(const std::string& key) {
    for (const BufferedKey& k : Buffer)
        if (k.Repeat && k.Key == key) return false;
    const size_t before = Buffer.size();
    Push(key, true);
    return Buffer.size() > before;
}

std::string ExtendedKey(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

const std::string CtrlZ(1, 26), CtrlY(1, 25), CtrlP(1, 16), CtrlShiftZ = ExtendedKey(Scan::Z);

std::string ControlKey(char letter, bool shift) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (c == 'Z') return shift ? CtrlShiftZ : CtrlZ;
    if (shift) return "";
    if (c == 'Y') return CtrlY;
    if (c == 'P') return CtrlP;
    return "";
}
bool KeyWaiting() { return !Buffer.empty(); }
int KeysRead() { return Taken; }

void ResetKeyboard() {
    Buffer.clear();
    Taken = 0;
}

std::string UpperKey(std::string key) {
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace moxil
