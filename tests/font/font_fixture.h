// Runs Glyvane headless in a directory holding the interface files, entered as ChangeTo enters
// it from a built main screen, with the readable test font so that the title line can be read
// back. Helpers read the grid and the cursor off the screen.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/main_screen.h"
#include "font/font_editor.h"
#include "font/font_state.h"
#include "platform/screen.h"
#include "shell/shared.h"
#include "shell/shell_fixture.h"
#include "shell/widgets.h"
#include "support/editor_dir.h"
#include "support/editor_visit.h"

namespace moxil::testing {

class GlyvaneTest : public ::testing::Test {
protected:
    // `before` runs on the main screen just before the editor is entered, `after` once it has
    // returned; the program then goes on polling, so the run ends with the script.
    PlayResult Play(const std::string& script, const std::function<void()>& before = {},
                    const std::function<void()>& after = {}) {
        return PlayReadableEditorVisit(
            script,
            [] {
                MouseDriver(1);
                FontEditor();
            },
            before, after);
    }
    void PlayOk(const std::string& script, const std::function<void()>& before = {},
                const std::function<void()>& after = {}) {
        const PlayResult r = Play(script, before, after);
        ASSERT_EQ(r.Status, 0) << r.Message;
    }

    // The colour of grid cell (column j, row i), read at its centre.
    static int Cell(int j, int i) { return Point(11 * j + 16, 11 * i + 29); }
    // The colour of the cursor outline's top-left corner at cell (x, y).
    static int CursorAt(int x, int y) { return Point(11 * x + 12, 11 * y + 25); }
    // The title line over the menu bar.
    static std::string Title() { return ReadLine(2, 24, 30, 280).Text; }
    // The browser's name field, a name typed into it and Enter.
    static std::string TypeName(const std::string& name) {
        return "wait 0.5\nclick 100 55\ntype " + name + "\nkey Enter\nwait 0.5\n";
    }

    EditorDir Dir;
};

}  // namespace moxil::testing
