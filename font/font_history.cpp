// The font's state as the history keeps it: the 732 bytes of EditFont, nothing else. A step is
// tagged with the character on the grid once it was made, the one a toggle changed and the "A"
// that a new or loaded font shows, and stepping over it shows that character again.
#include "font/font_history.h"

#include <algorithm>

#include "font/font_screen.h"
#include "font/font_state.h"
#include "shell/history_keys.h"
#include "shell/shared.h"

namespace moxil {
namespace {

static_assert(FontHistoryLimits.MaxBytes >= 256 * (sizeof(FontBitmap) + 8 + 128), "256 of the largest steps must fit");

UnsavedWatch Watch;

StateBytes CaptureFont() { return StateBytes(Shared.EditFont.begin(), Shared.EditFont.end()); }

void ShowFontState(const StateBytes& s, int code) {
    std::copy_n(s.begin(), std::min(s.size(), Shared.EditFont.size()), Shared.EditFont.begin());
    ShowGlyph(code);
}

}  // namespace

void StartFontHistory() {
    if (!Glyphs.History.Current().empty()) return;
    Glyphs.History.Start(CaptureFont());
    Watch.Seen = Glyphs.Unsaved;
}

void NoteFontChange() {
    const bool changed = Glyphs.History.Record(CaptureFont(), Glyphs.GlyphCode);
    Watch.Note(Glyphs.History, changed, Glyphs.Unsaved, !Glyphs.FontFileName.empty());
}

bool FontHistoryKey(const std::string& key) {
    return TakeHistoryKey(key, Glyphs.History, NoteFontChange, [](const StateBytes& font, int code) {
        ShowFontState(font, code);
        Glyphs.Unsaved = Watch.Seen = !Glyphs.History.AtSaved();
    });
}

}  // namespace moxil
