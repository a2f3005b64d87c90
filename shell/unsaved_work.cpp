// The close question. It may come up in the middle of any loop, over any pop-up, during a fade:
// it keeps its own copy of the screen and palette (not Backdrop's one saved rectangle, which a
// pop-up may hold), draws with the interface palette, and puts everything back when the user
// stays.
#include "shell/unsaved_work.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/dac.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/run_over.h"
#include "platform/screen.h"
#include "shell/font_text.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr int MessageColour = 251;
constexpr int BoxX1 = 61, BoxY1 = 63, BoxX2 = 247, BoxY2 = 98;

struct UnsavedWork {
    std::string Editor;
    UnsavedWorkQuery Query = nullptr;
};
std::vector<UnsavedWork> Registered;
DacPalette InterfacePalette{};

void SetPalette(const DacPalette& palette) {
    for (int i = 0; i < 256; ++i) SetDac(i, palette[i].R, palette[i].G, palette[i].B);
}

// Y or Enter: close; N or Esc: stay.
bool AskToClose() {
    for (;;) {
        const std::string key = WaitForKey();
        const int c = std::toupper(static_cast<unsigned char>(key[0]));
        if (c == 'Y' || c == '\r') return true;
        if (c == 'N' || c == 27) return false;
    }
}

void CloseHandler() {
    const std::string editor = EditorWithUnsavedWork();
    if (editor.empty()) throw RunOver{0, ""};
    const std::vector<uint8_t> screen(ScreenPixels(), ScreenPixels() + ScreenBytes);
    const DacPalette palette = Dac();
    MouseHide();
    SetPalette(InterfacePalette);
    DrawBox(BoxX1, BoxY1, BoxX2, BoxY2, 0);
    DrawBox(BoxX1 + 2, BoxY1 + 2, BoxX2 - 2, BoxY2 - 2, 1);
    Font(editor + " has unsaved work.", -1, BoxY1 + 9, MessageColour);
    Font("Close anyway?  Y / N", -1, BoxY1 + 21, MessageColour);
    if (AskToClose()) throw RunOver{0, ""};
    std::memcpy(ScreenMemory(), screen.data(), ScreenBytes);
    SetPalette(palette);
    MouseShow();
}

}  // namespace

void RegisterUnsavedWork(const std::string& editor, UnsavedWorkQuery query) {
    ClearUnsavedWork(editor);
    Registered.push_back({editor, query});
}

void ClearUnsavedWork(const std::string& editor) {
    std::erase_if(Registered, [&](const UnsavedWork& w) { return w.Editor == editor; });
}

void ClearAllUnsavedWork() { Registered.clear(); }

std::string EditorWithUnsavedWork() {
    for (const UnsavedWork& w : Registered)
        if (w.Query()) return w.Editor;
    return "";
}

void InstallCloseGuard() {
    InterfacePalette = Dac();
    SetCloseHandler(&CloseHandler);
}

}  // namespace moxil
