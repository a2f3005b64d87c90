// The map's state as the history keeps it: its width and height, then the low bytes of every
// cell and then the high bytes. Kept apart, a fill or a block of one tile number differs from
// the map before it in long runs of one byte, which the history squeezes to a few tokens.
#include "map/map_history.h"

#include "formats/text_files.h"
#include "map/map_state.h"
#include "map/map_view.h"
#include "platform/keyboard.h"

namespace moxil {
namespace {

constexpr size_t LargestStep = 3 * 2 + 2 * static_cast<size_t>(MaxMapCells) + 8 + 128;
static_assert(MapHistoryLimits.MaxBytes >= 256 * LargestStep, "256 of the largest steps must fit");

bool SeenUnsaved = false;  // Map.Unsaved as the history last saw or set it

StateBytes CaptureMap() {
    const size_t n = Map.MapCells.size();
    StateBytes s;
    s.reserve(6 + 2 * n);
    PutWord(s, Map.MapWidth);
    PutWord(s, Map.MapHeight);
    PutWord(s, static_cast<int>(n));
    for (int16_t v : Map.MapCells) s.push_back(static_cast<uint8_t>(v & 0xFF));
    for (int16_t v : Map.MapCells) s.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    return s;
}

// The view, the cursor and the status line drawn again from a state; the cursor keeps its place
// unless the map has become too small for it.
void ShowMapState(const StateBytes& s) {
    Map.MapWidth = static_cast<int16_t>(GetWord(s, 0));
    Map.MapHeight = static_cast<int16_t>(GetWord(s, 2));
    const size_t n = static_cast<uint16_t>(GetWord(s, 4));
    Map.MapCells.assign(n, 0);
    for (size_t i = 0; i < n && 6 + n + i < s.size(); ++i)
        Map.MapCells[i] = static_cast<int16_t>(s[6 + i] | s[6 + n + i] << 8);
    PullCursorIntoMap();
    DrawMapView();
    DrawCursor();
    DrawMapStatus();
}

}  // namespace

void StartMapHistory() {
    Map.History.Start(CaptureMap());
    SeenUnsaved = Map.Unsaved;
}

void EndMapHistory() { Map.History.Start({}); }

void NoteMapChange() {
    // The editor's own word that nothing is unsaved (a save, a load, a new map) marks the map as
    // a file's (it has a name) or a new one; a step that found a saved state is not such a word.
    const bool changed = Map.History.Record(CaptureMap());
    const bool cleared = !Map.Unsaved && (changed || SeenUnsaved);
    SeenUnsaved = Map.Unsaved;
    if (!cleared) return;
    if (Map.MapFileName.empty()) Map.History.MarkNew();
    else Map.History.MarkSaved();
}

bool MapHistoryKey(const std::string& key) {
    const bool back = key == CtrlZ;
    if (!back && key != CtrlY && key != CtrlShiftZ) return false;
    NoteMapChange();
    if (back ? !Map.History.CanStepBack() : !Map.History.CanStepForward()) return true;
    int tag = 0;
    ShowMapState(back ? Map.History.StepBack(tag) : Map.History.StepForward(tag));
    Map.Unsaved = SeenUnsaved = !Map.History.AtSaved();
    return true;
}

}  // namespace moxil
