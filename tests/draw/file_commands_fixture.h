// What the browser, file dialog and tile command tests share: a temporary directory holding the
// interface files, Pixova's screen drawn as the editor opens it (headless, with the readable test
// font), and small helpers to write tiles and read the preview back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/program.h"
#include "draw/editor_screen.h"
#include "draw/tile_editor.h"
#include "draw/tile_state.h"
#include "font/font_state.h"
#include "map/map_state.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/script_backend.h"
#include "platform/text_screen.h"
#include "shell/dialogs.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "shell/shell_fixture.h"
#include "shell/widgets.h"
#include "support/editor_dir.h"
#include "support/temp_dir.h"

namespace moxil::testing {

// Pixova's screen as the editor shows it on entry: a 16 x 16 tile of colour 16, the pointer shown.
inline void OpenEditorScreen() {
    ResetProgramState();
    InstallErrorTrap();
    SetGraphicsScreen();
    Shared.StartDir = CurrentDirectory();
    LoadPal("moxil.pal");
    InitShared();
    DrawMainScreen();
    Shared.FontData = ReadableFont();
    DrawEntryScreen();
    Shared.ErrorCode = "BadFile";
    MouseDriver(0);
    MouseDriver(1);
}

// Runs `program` on the editor screen, fed by `script`. The run ends with the script, which
// gets half a second more for the program to finish its work; the program then keeps polling.
inline PlayResult OnEditor(const std::string& script, const std::function<void()>& program) {
    return PlayScript(script + "wait 0.5\n", [&] {
        OpenEditorScreen();
        program();
        for (;;) MouseDriver(3);
    });
}

// The preview's pixels, row by row.
inline std::vector<uint8_t> PreviewPixels() {
    std::vector<uint8_t> pixels;
    for (int y = 1; y <= Shared.TileHeight; ++y)
        for (int x = 1; x <= Shared.TileWidth; ++x)
            pixels.push_back(static_cast<uint8_t>(Point(Tile.PreviewX + x, 13 + y)));
    return pixels;
}

// A recognisable picture in the preview (colours 30.. , never 255 or the grid colour), with
// the canvas repainted from it.
inline void DrawPattern(int seed = 0) {
    for (int y = 1; y <= Shared.TileHeight; ++y)
        for (int x = 1; x <= Shared.TileWidth; ++x) PSet(Tile.PreviewX + x, 13 + y, 30 + (x * 7 + y * 3 + seed) % 150);
    RepaintGrid();
}

inline std::string Word(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A block-save tile file of w x h pixels with colour(x, y) (0-based), as the editor writes them.
inline std::string BlockSaveTile(int w, int h, const std::function<int(int, int)>& colour) {
    std::string data = Word(w * 8) + Word(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) data += static_cast<char>(colour(x, y));
    data += std::string(96, '\0');
    return std::string(1, '\xFD') + Word(0) + Word(0) + Word(static_cast<int>(data.size())) + data;
}

// A KUDRA text tile: w h, a count, then the colours column by column.
inline std::string KudraTile(int w, int h, const std::function<int(int, int)>& colour) {
    std::string text = std::to_string(w) + " " + std::to_string(h) + "\r\n" + std::to_string(w * h) + "\r\n";
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) text += std::to_string(colour(x, y)) + "\r\n";
    return text;
}

// The script steps that type a name into the browser's name field and press Enter.
inline std::string TypeName(const std::string& name) {
    return "wait 0.5\nclick 100 55\ntype " + name + "\nkey Enter\n";
}

}  // namespace moxil::testing
