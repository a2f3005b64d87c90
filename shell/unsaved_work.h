// Unsaved work and closing the window. The editor in use registers, on entry, a query that says
// whether it holds work that is not on disk, and clears it on the way out; closing the window
// while the query says yes asks first, in a box of the suite's own, and a second close ends the
// run at once.
#pragma once
#include <string>

namespace moxil {

using UnsavedWorkQuery = bool (*)();

// `editor` names the editor in the question ("Pixova has unsaved work.").
void RegisterUnsavedWork(const std::string& editor, UnsavedWorkQuery query);
void ClearUnsavedWork();
// Whether the registered editor says it holds unsaved work.
bool HasUnsavedWork();

// Makes a close of the window go through the question. The palette in the DAC now is the one the
// box is drawn with, whatever palette an editor shows at the time of the close.
void InstallCloseGuard();

}  // namespace moxil
