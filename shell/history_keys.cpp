// The history keys and the unsaved flag beside the saved state.
#include "shell/history_keys.h"

#include "platform/keyboard.h"

namespace moxil {

bool TakeHistoryKey(const std::string& key, StepHistory& history, const std::function<void()>& note,
                    const std::function<void(const StateBytes& state, int tag)>& show) {
    const bool back = key == CtrlZ;
    if (!back && key != CtrlY && key != CtrlShiftZ) return false;
    note();  // a change made earlier in this pass is a step of its own
    if (back ? !history.CanStepBack() : !history.CanStepForward()) return true;
    int tag = 0;
    const StateBytes& state = back ? history.StepBack(tag) : history.StepForward(tag);
    show(state, tag);
    return true;
}

void UnsavedWatch::Note(StepHistory& history, bool changed, bool unsaved, bool named) {
    const bool cleared = !unsaved && (changed || Seen);
    Seen = unsaved;
    if (!cleared) return;
    if (named) history.MarkSaved();
    else history.MarkNew();
}

}  // namespace moxil
