// The one instance of the shared state, and the editors' defaults the main program registers.
#include "shell/shared.h"

namespace moxil {

SharedState Shared;

namespace {
void (*EditorDefaults)() = nullptr;
}  // namespace

void RegisterEditorDefaults(void (*setDefaults)()) { EditorDefaults = setDefaults; }

void SetEditorDefaults() {
    if (EditorDefaults) EditorDefaults();
}

void ResetShared() { Shared = SharedState{}; }

}  // namespace moxil
