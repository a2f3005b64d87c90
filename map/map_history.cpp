// The map's state as the history keeps it: its width and height, then the low bytes of every
// cell and then the high bytes. Kept apart, a fill or a block of one tile number differs from
// the map before it in long runs of one byte, which the history squeezes to a few tokens.
#include "map/map_history.h"

#include "formats/text_files.h"
#include "map/map_state.h"
#include "map/map_view.h"
#include "shell/history_keys.h"

namespace moxil {
namespace {

constexpr size_t LargestStep = 3 * 2 + 2 * static_cast<size_t>(MaxMapCells) + 8 + 128;
static_assert(MapHistoryLimits.MaxBytes >= 256 * LargestStep, "256 of the largest steps must fit");

UnsavedWatch Watch;

StateBytes CaptureMap() {
    const size_t n = Map.MapCells.size();
    StateBytes s;
    s.reserve(6 + 2 * n);
    PutWord(s, Map.MapWidth);
    PutWord(s, Map.MapHeight);
    PutWord(s, static_cast<int>(n));
    s.resize(6 + 2 * n);
    for (size_t i = 0; i < n; ++i) {
        s[6 + i] = static_cast<uint8_t>(Map.MapCells[i] & 0xFF);
        s[6 + n + i] = static_cast<uint8_t>((Map.MapCells[i] >> 8) & 0xFF);
    }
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
    Watch.Seen = Map.Unsaved;
}

void EndMapHistory() { Map.History.Start({}); }

void NoteMapChange() {
    const bool changed = Map.History.Record(CaptureMap());
    Watch.Note(Map.History, changed, Map.Unsaved, !Map.MapFileName.empty());
}

bool MapHistoryKey(const std::string& key) {
    return TakeHistoryKey(key, Map.History, NoteMapChange, [](const StateBytes& state, int) {
        ShowMapState(state);
        Map.Unsaved = Watch.Seen = !Map.History.AtSaved();
    });
}

}  // namespace moxil
