// What the FileOp targets share: each input is written to one file in a private directory and
// the real load runs on Pixova's screen, which is drawn once and put back from a snapshot for
// every input. RunFileOp drives the whole operation through the script backend (the name typed
// into the browser, one key for an error box); RunLoadStep calls the load step with the name
// already chosen, on a backend that answers each box with a key. Either way the promises are
// checked: the run comes back after at most one box, and a load either ends with a tile the
// editor can show or changes nothing.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/program.h"
#include "draw/editor_screen.h"
#include "draw/tile_editor.h"
#include "draw/tile_state.h"
#include "files/file_dialog.h"
#include "font/font_state.h"
#include "fuzz_harness.h"
#include "map/map_state.h"
#include "platform/backend.h"
#include "platform/dac.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/script_backend.h"
#include "platform/system.h"
#include "shell/dialogs.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil::fuzzing {

// Pixova's screen with its 16 x 16 tile of colour 16 (no interface pictures are needed), drawn
// the first time and put back from what it was then every time after.
inline void EditorScreen() {
    struct Snapshot {
        std::vector<uint8_t> Pixels;
        DacPalette Palette;
        SharedState SharedAt;
        TileEditorState TileAt;
    };
    static const Snapshot drawn = [] {
        ResetProgramState();
        InstallErrorTrap();
        InitShared();
        DrawEntryScreen();
        return Snapshot{std::vector<uint8_t>(ScreenPixels(), ScreenPixels() + ScreenBytes), Dac(), Shared, Tile};
    }();
    ResetProgramState();
    InstallErrorTrap();
    std::copy(drawn.Pixels.begin(), drawn.Pixels.end(), ScreenMemory());
    for (int i = 0; i < 256; ++i) SetDac(i, drawn.Palette[i].R, drawn.Palette[i].G, drawn.Palette[i].B);
    Shared = drawn.SharedAt;
    Tile = drawn.TileAt;
    MouseDriver(0);
    MouseDriver(1);
}

// The platform for load steps run straight: a clock that moves a millisecond a poll, and a key
// for every box that waits for one: N, which closes an error box and answers a PNG's
// missing-colours box with its nearest colours.
class StepBackend final : public Backend {
public:
    void Pump(PollKind kind) override {
        Time += 0.001;
        if (kind == PollKind::Key && !KeyWaiting()) PushKey("N");
    }
    double Now() override { return Time; }
    void WaitFor(double seconds) override {
        if (seconds > 0 && !std::isinf(seconds)) Time += seconds;
    }
    void Present(const Frame&) override {}
    double PresentInterval() const override { return 0; }

private:
    double Time = ScriptStartTime;
};

// Runs the load step `load` on Pixova's screen for `data` written to the scratch file `name`,
// which becomes EntryText as if the browser had chosen it; `before` and `check` as for RunFileOp.
template <typename Before, typename After>
void RunLoadStep(const char* name, const uint8_t* data, size_t size, void (*load)(), Before before, After check) {
    static StepBackend backend;
    static const bool installed = (InstallBackend(&backend), ResetPlatform(), true);
    (void)installed;
    const std::string path = Scratch(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    EditorScreen();
    before();
    Shared.ErrorCode = "NoFile";
    Shared.EntryText = path;
    const int keys = KeysRead();
    load();
    Check(KeysRead() - keys <= 1, "the operation comes back after at most one error box");
    check();
}

// Runs FileOp(code) on `data` written to `name`; `before` runs on the editor screen just before
// the operation, `check` after it returns.
template <typename Before, typename After>
void RunFileOp(const char* code, const char* name, const uint8_t* data, size_t size, Before before, After check) {
    namespace fs = std::filesystem;
    const fs::path previous = fs::current_path();
    fs::current_path(ScratchDirectory());
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    bool returned = false;
    const std::string script = std::string("wait 0.2\nclick 100 55\ntype ") + name + "\nkey Enter\nwait 0.2\nkey x\nwait 0.2\n";
    const PlayResult result = PlayScript(script, [&] {
        EditorScreen();
        before();
        FileOp(code);
        returned = true;
        check();
        // Takes the key meant for a box when none was shown.
        for (;;) {
            InKey();
            MouseDriver(3);
        }
    });
    fs::current_path(previous);
    Check(returned, "the operation comes back after at most one error box");
    Check(result.Status == 0, result.Message.c_str());
}

}  // namespace moxil::fuzzing
