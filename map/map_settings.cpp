// The auto-load prompt and the settings dialog. A missing, empty, "!" or unreadable terrano.inf
// holds no settings: the dialog is shown at once. The file is written only when the dialog is
// completed; a failed write shows the error box and the editor goes on with what was typed. A
// tile directory outside the start directory is named in a box before the editor opens.
#include "map/map_settings.h"

#include <optional>
#include <string>

#include "files/file_dialog.h"
#include "formats/map_settings_file.h"
#include "map/map_state.h"
#include "map/map_view.h"
#include "map/tile_set.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// The settings file always lives in the start directory, whichever directory is current.
std::string SettingsFile() { return InterfacePath("terrano.inf"); }
constexpr int LabelColour = 4;

std::optional<StoredSettings> ReadStoredSettings() {
    if (FileSize(SettingsFile()) <= 0) return std::nullopt;
    // Nothing here may end the program: with no error code in force a failed read shows nothing.
    Shared.ErrorCode = "";
    return ReadSettingsFile(SettingsFile());
}

void WriteStoredSettings(const StoredSettings& settings) {
    Shared.ErrorCode = "BadFile";
    WriteSettingsFile(SettingsFile(), settings);
}

bool AutoLoadChosen() {
    Backdrop(80, 68, 230, 85, BackdropOp::Get);
    DrawBox(80, 68, 230, 85, 0);
    DrawBox(82, 70, 228, 83, 1);
    Font("Press Enter for AutoLoad", -1, 73, LabelColour);
    const std::string key = WaitForKey();
    Backdrop(80, 68, 0, 0, BackdropOp::Put);
    return key == "\r";
}

// One field of the dialog; Esc counts as empty.
std::string Ask(int x, int y, int length) {
    int16_t limit = static_cast<int16_t>(-length);
    const std::string text = GetText(x, y, limit);
    return text == "Esc" ? "" : text;
}

// The tile size field: 0 (no number) cancels; a size that leaves no whole row of view cells,
// or below 1, is refused and asked again.
int AskTileSize() {
    for (;;) {
        Font("Tile Size:", 43, 75, LabelColour);
        const long size = RoundHalfEven(Val(Ask(121, 75, 2)));
        if (size == 0) return 0;
        if (size >= 1 && size <= MaxMapTileSize) return static_cast<int>(size);
        Shared.EntryText = "Tile";
        ShowTooBig();
        BoxFill(121, 75, 140, 83, FaceColour);
    }
}

// The dialog; none when any answer is left empty. The dialog then stays on the screen.
std::optional<StoredSettings> AskSettings() {
    BlockImage under(static_cast<size_t>(BlockImageWords(221, 46)), 0);
    GetBlock(40, 50, 260, 95, under);
    int16_t x1 = 40, y1 = 50, x2 = 260, y2 = 95;
    ZoomBox(x1, y1, x2, y2);
    DrawBox(40, 50, 260, 95, 0);
    Font("Leave Blank to Cancel", -1, 55, 1);

    StoredSettings settings;
    Font("Directory:", 43, 65, LabelColour);
    settings.Directory = Ask(109, 65, 25);
    if (settings.Directory.empty()) return std::nullopt;
    settings.TileSize = AskTileSize();
    if (settings.TileSize == 0) return std::nullopt;
    Font("File Extension:", 43, 85, LabelColour);
    const std::string extension = Ask(139, 85, 3);
    if (extension.empty()) return std::nullopt;
    settings.Mask = "*." + extension;
    // The dialog's own copy of the screen under it: an error box in between has used the
    // shared one.
    PutBlock(40, 50, under);
    return settings;
}

void Apply(const StoredSettings& settings) {
    Shared.TileWidth = Shared.TileHeight = static_cast<int16_t>(settings.TileSize);
    Map.MapTileMask = settings.Mask;
    Shared.ErrorCode = "NoDir";
    ChangeDirectory(settings.Directory);
}

// Where the tiles are read and the maps saved from now on, when that is outside the start
// directory: a box naming the directory, its end kept where it is too long, until a key.
void ShowOutsideTileDir() {
    // A settings file may name any directory, "/etc" or "../../.." as well as "tiles".
    if (Shared.StartDir.empty() || IsWithinDirectory(CurrentDirectory(), Shared.StartDir)) return;
    Backdrop(20, 60, 300, 96, BackdropOp::Get);
    DrawBox(20, 60, 300, 96, 0);
    DrawBox(22, 62, 298, 94, 1);
    Font("Tiles and maps are in:", -1, 67, LabelColour);
    Font(KeepEnd(CurrentDirectory(), (298 - 22 - 8 - 8) / 6 + 1), -1, 81, 1);
    WaitForKey();
    Backdrop(20, 60, 0, 0, BackdropOp::Put);
}

}  // namespace

bool MapSettings() {
    Map.TileCount = 0;
    Shared.StatusFlag = 0;
    DrawBox(0, 0, 315, 10, 0);
    Font(Shared.MenuTitles[3], 5, 2, 227);
    Fade("in", 5);

    std::optional<StoredSettings> settings = ReadStoredSettings();
    if (!settings || !AutoLoadChosen()) {
        settings = AskSettings();
        if (!settings) {
            Shared.StatusFlag = 1;
            return false;
        }
        WriteStoredSettings(*settings);
    }
    Apply(*settings);
    SetupMapView();
    if (!LoadTileSet(Map.MapTileMask)) {
        Shared.StatusFlag = 1;
        return false;
    }
    ShowOutsideTileDir();
    return true;
}

}  // namespace moxil
