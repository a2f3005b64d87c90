// What the map editor tests share: a temporary copy of the workspace (interface files, the sample
// tiles in tiles/ and terrano.inf naming them), Terrano entered as the main screen enters it with
// the readable test font, and helpers to write tiles and read the map back.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "map/map_editor.h"
#include "map/map_state.h"
#include "map/map_view.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/script_backend.h"
#include "shell/shared.h"
#include "shell/shell_fixture.h"
#include "shell/widgets.h"
#include "support/editor_visit.h"
#include "support/temp_dir.h"

namespace moxil::testing {

// A KUDRA text tile: width, height, a count, then the colours column by column.
inline std::string KudraText(int width, int height, int colour) {
    std::string text = std::to_string(width) + "," + std::to_string(height) + "\r\n0\r\n";
    for (int i = 0; i < width * height; ++i) text += std::to_string(colour) + "\r\n";
    return text;
}

class MapTest : public ::testing::Test {
protected:
    MapTest() {
        std::filesystem::copy(MOXIL_WORKSPACE_DIR, Dir.path(), std::filesystem::copy_options::recursive);
    }

    // Terrano entered from a built main screen; `before` runs just before it (to change the
    // defaults or the files), `after` once it has returned. The program then keeps polling so a
    // script may go on past the editor's end.
    PlayResult Play(const std::string& script, const std::function<void()>& before = {},
                    const std::function<void()>& after = {}) {
        // A run left inside the tile directory; every run starts from the workspace.
        std::filesystem::current_path(Dir.path());
        return PlayReadableEditorVisit(script + "wait 0.5\n", MapEditor, before, after);
    }
    void PlayOk(const std::string& script, const std::function<void()>& before = {},
                const std::function<void()>& after = {}) {
        const PlayResult r = Play(script, before, after);
        ASSERT_EQ(r.Status, 0) << r.Message;
    }

    // The stored settings taken at the prompt.
    static constexpr const char* AutoLoad = "wait 0.5\nkey Enter\nwait 0.5\n";

    // The text of the status line on the menu bar.
    static std::string StatusLine() { return ReadLine(2, 24, 30, 280).Text; }

    // The colour of view cell (c, r) at its pixel (i, j) inside the cell.
    static int ViewPixel(int c, int r, int i = 5, int j = 5) {
        return Point(ViewOrigin + Shared.TileWidth * c + i, ViewOrigin + Shared.TileHeight * r + j);
    }

    // Terrano's tiles at `size`, through terrano.inf: a directory one/ of one 1 x 1 tile of
    // colour 40, which loads at every size.
    void OneTileAt(int size) const {
        std::filesystem::create_directories(PathOf("one"));
        Write("one/a.til", KudraText(1, 1, 40));
        Write("terrano.inf", "\"one\"," + std::to_string(size) + ",\"*.til\"\r\n");
    }

    // A file of the workspace by its path inside it, wherever the run has left the current
    // directory.
    std::string PathOf(const std::string& name) const { return (Dir.path() / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const { TempDir::Write(PathOf(name), bytes); }
    std::string Read(const std::string& name) const { return TempDir::Read(PathOf(name)); }

    TempDir Dir;
};

// A block-save tile file of w x h pixels, every pixel `colour`.
inline std::string BlockTile(int width, int height, int colour) {
    auto word = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
    std::string data = word(width * 8) + word(height) + std::string(static_cast<size_t>(width * height), static_cast<char>(colour));
    data += std::string(96, '\0');
    return std::string(1, '\xFD') + word(0xA000) + word(0) + word(static_cast<int>(data.size())) + data;
}

}  // namespace moxil::testing
