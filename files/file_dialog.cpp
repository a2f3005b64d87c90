// FileOp: every load and save of the editors. Each operation browses for a name with the
// operation's mask, then reads or writes the file. Loads read the whole file before anything on
// screen changes, so a cancelled, refused or broken file leaves the editor as it was; saves go
// through the platform, which writes beside the old file and only then replaces it. The editor in
// use supplies what is read from and redrawn on its screen (FileOpHooks).
#include "files/file_dialog.h"

#include <string>
#include <utility>

#include "browser/dir_browser.h"
#include "formats/block_files.h"
#include "formats/text_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "shell/dialogs.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "shell/title_lines.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// What the dialog keeps between operations: the hooks of the editor in use.
struct FileDialogState {
    FileOpHooks Hooks;
};
FileDialogState Dialog;

bool Cancelled() { return Shared.EntryText == "Esc"; }
bool CancelledOrEmpty() { return Shared.EntryText == "Esc" || Shared.EntryText.empty() || Shared.StatusFlag == 1; }

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

void Named(const std::string& name) {
    if (Dialog.Hooks.FileNamed) Dialog.Hooks.FileNamed(name);
}

// Whether the file can be opened for reading, with the error box for the code in force if not.
bool Readable(const std::string& name) {
    Shared.StatusFlag = 0;
    BasicFile file;
    const bool opened = file.Open(name, FileMode::Input, 0);
    file.Close();
    return opened && Shared.StatusFlag != 1;
}

void LoadPalette() {
    Shared.ErrorCode = "NoFile";
    Shared.StatusFlag = 0;
    BrowseForName("*.pal");
    if (!Cancelled() && Readable(Shared.EntryText)) {
        Shared.ErrorCode = "Unsupported";
        Shared.StatusFlag = 0;
        LoadPal(Shared.EntryText);
        Call(Dialog.Hooks.PaletteChanged);
    }
    MouseDriver(1);
}

void SavePalette() {
    BrowseForName("*.pal");
    if (!Cancelled()) {
        SaveDisplayPalette(Shared.EntryText);
        Call(Dialog.Hooks.PaletteChanged);
    }
    MouseDriver(1);
}

void SaveFont() {
    BrowseForName("*.qbf");
    if (!Cancelled()) {
        // A save that failed has shown its box; the title line goes on naming the file in hand.
        if (SaveFontFile(Shared.EntryText, Shared.EditFont)) {
            DrawFontTitle(Shared.EntryText);
            Named(Shared.EntryText);
        }
    }
    MouseDriver(1);
}

void LoadFontOp() {
    Shared.ErrorCode = "NoFile";
    Shared.StatusFlag = 0;
    BrowseForName("*.qbf");
    if (!Cancelled() && Readable(Shared.EntryText)) {
        Shared.ErrorCode = "BadFile";
        if (LoadFontFile(Shared.EntryText, Shared.EditFont)) {
            DrawFontTitle(Shared.EntryText);
            Named(Shared.EntryText);
            Call(Dialog.Hooks.FontLoaded);
        }
    }
    MouseDriver(1);
}

void SaveMap() {
    const MapFile map = Dialog.Hooks.CurrentMap ? Dialog.Hooks.CurrentMap() : MapFile{};
    if (!MapSizeFits(map.Width, map.Height)) {
        // A map no file can hold is refused before a name is asked for, as Resize refuses one.
        Shared.EntryText = "Map";
        ShowTooBig();
        MouseDriver(1);
        return;
    }
    BrowseForName("*.map");
    if (!CancelledOrEmpty()) {
        // A save that failed has shown its box; the title line goes on naming the file in hand.
        if (SaveMapFile(Shared.EntryText, map)) {
            DrawMapTitle(Shared.EntryText, map.Width, map.Height);
            Named(Shared.EntryText);
        }
    }
    MouseDriver(1);
}

void LoadMap() {
    Shared.ErrorCode = "NoFile";
    Shared.StatusFlag = 0;
    BrowseForName("*.map");
    if (!CancelledOrEmpty() && Readable(Shared.EntryText)) {
        Shared.ErrorCode = "BadFile";
        MapFile map;
        if (ReadMapFile(Shared.EntryText, map) == ReadStatus::Ok) {
            const int16_t width = map.Width, height = map.Height;
            if (Dialog.Hooks.MapLoaded) Dialog.Hooks.MapLoaded(std::move(map));
            DrawLoadedMapTitle(Shared.EntryText, width, height);
            Named(Shared.EntryText);
        }
    }
    MouseDriver(1);
}

}  // namespace

void SetFileOpHooks(FileOpHooks hooks) { Dialog.Hooks = std::move(hooks); }

void ResetFileDialog() { Dialog = FileDialogState{}; }

void BrowseForName(const std::string& mask, const std::function<void()>& whileOpen) {
    std::string shown = mask;
    DirBrowser(shown);
    if (whileOpen) whileOpen();
    MouseDriver(2);
    Backdrop(50, 40, 0, 0, BackdropOp::Put);
}

void ShowTooBig() {
    Shared.ErrorCode = "TooBig";
    ErrorBox();
}

std::string PathInCurrentDirectory(const std::string& name) {
    std::string dir = CurrentDirectory();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir + name;
}

void FileOp(const std::string& code) {
    if (code.empty() || code.back() != '|') Backdrop(3, 0, 0, 0, BackdropOp::Put);
    Shared.ErrorCode = "BadFile";
    Shared.StatusFlag = 0;
    const std::string op = UpperKey(code.substr(0, 2));
    if (op == "LP") LoadPalette();
    else if (op == "SP") SavePalette();
    else if (op == "SF") SaveFont();
    else if (op == "LF") LoadFontOp();
    else if (op == "SM") SaveMap();
    else if (op == "LM") LoadMap();
    else if (op == "LT" && Dialog.Hooks.LoadTile) Dialog.Hooks.LoadTile();
    else if (op == "ST" && Dialog.Hooks.SaveTile) Dialog.Hooks.SaveTile();
    else MouseDriver(1);
}

}  // namespace moxil
