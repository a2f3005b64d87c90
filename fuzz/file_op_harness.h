// What the FileOp targets share: each input is written to one file in a private directory, the
// real load operation runs on Pixova's screen through the script backend (the name typed into
// the browser, one key for an error box), and its promises are checked: the run comes back after
// at most one box, and a load either ends with a tile the editor can show or changes nothing.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw/editor_screen.h"
#include "draw/tile_editor.h"
#include "draw/tile_state.h"
#include "files/file_dialog.h"
#include "font/font_state.h"
#include "fuzz_harness.h"
#include "map/map_state.h"
#include "platform/keyboard.h"
#include "platform/script_backend.h"
#include "shell/dialogs.h"
#include "shell/main/main_screen.h"
#include "shell/main/program.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil::fuzzing {

// Pixova's screen with its 16 x 16 tile of colour 16 (no interface pictures are needed).
inline void EditorScreen() {
    ResetProgramState();
    InstallErrorTrap();
    InitShared();
    DrawEntryScreen();
    MouseDriver(0);
    MouseDriver(1);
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
