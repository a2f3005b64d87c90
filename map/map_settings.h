// Terrano's entry settings: the stored tile directory, size and extension taken with Enter, or
// typed into the settings dialog and stored; then the tile directory, the view and the tile set.
#pragma once

namespace moxil {

// Runs with the screen faded out. True with the tile directory current, the view laid out and
// the tile set loaded; false when the dialog was cancelled or no tiles were found (StatusFlag 1).
bool MapSettings();

}  // namespace moxil
