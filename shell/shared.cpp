// The one instance of the shared state, the editors' defaults the main program registers, and
// where the files of the start directory are.
#include "shell/shared.h"

#include <filesystem>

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

std::string InterfacePath(const std::string& name) {
    if (Shared.StartDir.empty()) return name;
    return (std::filesystem::path(Shared.StartDir) / name).string();
}

}  // namespace moxil
