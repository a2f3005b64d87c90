// What the desktop around the suite sees of it and asks of it: the window title naming what the
// user is doing, and the user closing the window. The suite installs what a close does; without
// a handler a close ends the run at once.
#pragma once
#include <string>

namespace moxil {

// Names what is in use ("Pixova"), or nothing for the main screen, in the window title.
void SetHostTitle(const std::string& activity);
// The title for an activity: "Moxil", or "Pixova - Moxil".
std::string HostTitle(const std::string& activity);

// Runs when the user closes the window. It returns to let the program carry on, or ends the run
// (RunOver). A close while the handler runs ends the run at once.
void SetCloseHandler(void (*handler)());
// The backend's report of a close, made at a yield point once the events before it are delivered.
void RequestClose();

// No handler and no title: the start state.
void ResetHost();

}  // namespace moxil
