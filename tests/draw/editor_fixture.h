// Runs Pixova headless in a fresh copy of the workspace, opened as the main screen opens it, and
// reads the tile back off the screen: tile pixel (i, j) of the preview and the canvas cell that
// shows it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/program.h"
#include "draw/editor_screen.h"
#include "draw/tile_editor.h"
#include "draw/tile_state.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/script_backend.h"
#include "platform/text_screen.h"
#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "support/editor_visit.h"
#include "support/temp_dir.h"

namespace moxil::testing {

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        for (const auto& entry : std::filesystem::directory_iterator(MOXIL_WORKSPACE_DIR))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), Dir.path() / entry.path().filename());
    }

    // The editor entered as ChangeTo enters it, after the main screen was built; `before` runs
    // just before it, with the defaults set, to change them. The run ends with the script.
    // `after` runs once the editor has returned, as the main screen would, so that a script can
    // go on past the end of the editor.
    PlayResult Play(const std::string& script, const std::function<void()>& before = {},
                    const std::function<void()>& after = {}) {
        return PlayEditorVisit(script, TileEditor, before, after);
    }
    // Plays and fails the test when the run did not end cleanly.
    void PlayOk(const std::string& script, const std::function<void()>& before = {}) {
        const PlayResult r = Play(script, before);
        ASSERT_EQ(r.Status, 0) << r.Message;
    }

    // Screen centre of canvas cell (i, j), 1-based, for the grid drawn last.
    static int CellX(int i) { return 5 + (i - 1) * Tile.CellWidth + Tile.CellWidth / 2; }
    static int CellY(int j) { return 13 + (j - 1) * Tile.CellHeight + Tile.CellHeight / 2; }
    // The same for the 16 x 16 tile on entry, for writing scripts before the run.
    static std::string At16(int i, int j) {
        return std::to_string(1 + 8 * i) + " " + std::to_string(9 + 8 * j);
    }
    // Opens the menu under the title at `titleX` and clicks the item at (x, y). The press is held
    // briefly: a row only takes a click that is still down when its highlight has been drawn.
    static std::string MenuItem(int titleX, int x, int y) {
        return "click " + std::to_string(titleX) + " 5\nwait 0.3\nmove " + std::to_string(x) + " " +
               std::to_string(y) + "\nwait 0.3\npress\nwait 0.05\nrelease\nwait 0.3\n";
    }
    static std::string EditItem(int y) { return MenuItem(50, 60, y); }

    static int Pixel(int i, int j) { return Point(Tile.PreviewX + i, 13 + j); }
    // The colour of cell (i, j), read at its bottom-right interior pixel.
    static int CellColour(int i, int j) { return Point(Tile.CellWidth * i + 4, Tile.CellHeight * j + 12); }

    // Every tile pixel, row by row.
    static std::vector<int> TilePixels() {
        std::vector<int> pixels;
        for (int j = 1; j <= Shared.TileHeight; ++j)
            for (int i = 1; i <= Shared.TileWidth; ++i) pixels.push_back(Pixel(i, j));
        return pixels;
    }
    // Fails unless every cell shows the colour of its preview pixel.
    static void ExpectCanvasMatchesPreview() {
        for (int j = 1; j <= Shared.TileHeight; ++j)
            for (int i = 1; i <= Shared.TileWidth; ++i)
                ASSERT_EQ(CellColour(i, j), Pixel(i, j)) << "cell " << i << ", " << j;
    }

    TempDir Dir;
};

}  // namespace moxil::testing
