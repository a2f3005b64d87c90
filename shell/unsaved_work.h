// Unsaved work and closing the window. An editor registers, on entry, a query that says whether
// it holds work that is not on disk, and clears it when that work goes (Pixova's tile is dropped
// when the editor is left; Glyvane's font stays for the next visit, so its query stays too).
// Closing the window while a query says yes asks first, in a box of the suite's own, and a second
// close ends the run at once.
#pragma once
#include <string>

namespace moxil {

using UnsavedWorkQuery = bool (*)();

// `editor` names the editor in the question ("Pixova has unsaved work."); registering again
// replaces the editor's query.
void RegisterUnsavedWork(const std::string& editor, UnsavedWorkQuery query);
void ClearUnsavedWork(const std::string& editor);
// Forgets every query: the program's start state.
void ClearAllUnsavedWork();
// The first registered editor whose query says it holds unsaved work, or "".
std::string EditorWithUnsavedWork();

// Makes a close of the window go through the question. The palette in the DAC now is the one the
// box is drawn with, whatever palette an editor shows at the time of the close.
void InstallCloseGuard();

}  // namespace moxil
