// The key buffer. Like the BIOS buffer it holds fifteen keys; keys typed into a full buffer
// are dropped.
#include "platform/keyboard.h"

#include <cctype>
#include <deque>

#include "platform/backend.h"
#include "platform/system.h"

namespace moxil {
namespace {
constexpr size_t Capacity = 15;
std::deque<std::string> Buffer;
int Taken = 0;
}  // namespace

std::string InKey() {
    YieldPoint(PollKind::Key);
    if (Buffer.empty()) return "";
    std::string key = Buffer.front();
    Buffer.pop_front();
    ++Taken;
    return key;
}

void PushKey(const std::string& key) {
    if (!key.empty() && Buffer.size() < Capacity) Buffer.push_back(key);
}

std::string ExtendedKey(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }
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
