// The one load and save dialog of the editors: FileOp closes the calling menu, lets the user pick
// or type a name in the directory browser, then reads or writes the file. What an operation reads
// from an editor and redraws on its screen belongs to that editor: the editor in use registers a
// table of hooks on entry, so this floor never names an editor.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "formats/read_status.h"
#include "formats/text_files.h"
#include "platform/screen.h"

namespace moxil {

// The editor side of FileOp. An operation whose hook is empty is not offered by the editor in
// use: it shows the pointer and ends.
struct FileOpHooks {
    std::function<void()> PaletteChanged;        // after "LP" and "SP": redraw what shows the palette
    std::function<void()> FontLoaded;            // after "LF" has read EditFont
    std::function<MapFile()> CurrentMap;         // "SM": the map to write
    std::function<void(MapFile&&)> MapLoaded;    // "LM": the map read whole, to take and redraw
    std::function<void()> LoadTile, SaveTile;    // "LT" and "ST": the tile editor's own operations
    // Called with the saved or loaded file's name once a font or map operation has succeeded.
    std::function<void(const std::string&)> FileNamed;
};

// The editor entering its loop hands over its hooks; they stay until the next editor does.
void SetFileOpHooks(FileOpHooks hooks);
// Puts the dialog back as at start: no editor's hooks.
void ResetFileDialog();

// Runs one operation to its end. The first two characters (any case) name it: "LP"/"SP" palette,
// "LF"/"SF" EditFont, "LM"/"SM" map, "LT"/"ST" tile. A code ending in "|" comes from a key, with
// no drop-down open to close. A cancelled or failed load changes nothing; a failed save keeps
// the old file and shows the error box. The pointer is shown on every way out.
void FileOp(const std::string& code);

// The browse step of every operation: the browser with `mask`, then its window taken away. The
// name is in EntryText ("Esc" when cancelled). `whileOpen` runs before the window goes; the
// pointer is left hidden.
void BrowseForName(const std::string& mask, const std::function<void()>& whileOpen = {});

// The size message for EntryText: "TooBig" in the error box.
void ShowTooBig();

// The current directory joined with a file name by the native separator.
std::string PathInCurrentDirectory(const std::string& name);

}  // namespace moxil
