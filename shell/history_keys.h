// What the editors' histories share: the keys that step them, and the unsaved flag of a font or
// map kept in line with the state the history holds as saved.
#pragma once
#include <functional>
#include <string>

#include "shell/step_history.h"

namespace moxil {

// Ctrl+Z steps back, Ctrl+Y and Ctrl+Shift+Z forward; false for any other key. For those keys
// `note` first records the state in hand, then, when there is a step that way, `show` is given
// the state stepped to and that step's tag.
bool TakeHistoryKey(const std::string& key, StepHistory& history, const std::function<void()>& note,
                    const std::function<void(const StateBytes& state, int tag)>& show);

// An editor's unsaved flag as its history last saw or set it.
struct UnsavedWatch {
    bool Seen = false;
    // After a Record that returned `changed`: the editor's own word that nothing is unsaved (a
    // save, a load, a new file) marks the state in hand as a file's (`named`) or a new one; a step
    // that found a saved state is not such a word.
    void Note(StepHistory& history, bool changed, bool unsaved, bool named);
};

}  // namespace moxil
