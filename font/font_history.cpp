// The font's state as the history keeps it: the 732 bytes of EditFont, nothing else. A step is
// tagged with the character on the grid once it was made, the one a toggle changed and the "A"
// that a new or loaded font shows, and stepping over it shows that character again.
#include "font/font_history.h"

#include <algorithm>

#include "font/font_screen.h"
#include "font/font_state.h"
#include "platform/keyboard.h"
#include "shell/shared.h"

namespace moxil {
namespace {

static_assert(FontHistoryLimits.MaxBytes >= 256 * (sizeof(FontBitmap) + 8 + 128), "256 of the largest steps must fit");

bool SeenUnsaved = false;  // Glyphs.Unsaved as the history last saw or set it

StateBytes CaptureFont() { return StateBytes(Shared.EditFont.begin(), Shared.EditFont.end()); }

void ShowFontState(const StateBytes& s, int code) {
    std::copy_n(s.begin(), std::min(s.size(), Shared.EditFont.size()), Shared.EditFont.begin());
    ShowGlyph(code);
}

}  // namespace

void StartFontHistory() {
    if (!Glyphs.History.Current().empty()) return;
    Glyphs.History.Start(CaptureFont());
    SeenUnsaved = Glyphs.Unsaved;
}

void NoteFontChange() {
    // The editor's own word that nothing is unsaved (a save, a load, a new font) marks the font
    // as a file's (it has a name) or a new one; a step that found a saved state is not such a word.
    const bool changed = Glyphs.History.Record(CaptureFont(), Glyphs.GlyphCode);
    const bool cleared = !Glyphs.Unsaved && (changed || SeenUnsaved);
    SeenUnsaved = Glyphs.Unsaved;
    if (!cleared) return;
    if (Glyphs.FontFileName.empty()) Glyphs.History.MarkNew();
    else Glyphs.History.MarkSaved();
}

bool FontHistoryKey(const std::string& key) {
    const bool back = key == CtrlZ;
    if (!back && key != CtrlY && key != CtrlShiftZ) return false;
    NoteFontChange();
    if (back ? !Glyphs.History.CanStepBack() : !Glyphs.History.CanStepForward()) return true;
    int code = 0;
    const StateBytes& font = back ? Glyphs.History.StepBack(code) : Glyphs.History.StepForward(code);
    ShowFontState(font, code);
    Glyphs.Unsaved = SeenUnsaved = !Glyphs.History.AtSaved();
    return true;
}

}  // namespace moxil
