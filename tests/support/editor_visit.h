// One visit to an editor, headless: the program set up and the main screen built as before any
// Window item, then the editor run as ChangeTo runs it.
#pragma once
#include <functional>
#include <string>

#include "app/main_screen.h"
#include "app/program.h"
#include "platform/script_backend.h"
#include "shell/shared.h"
#include "shell/shell_fixture.h"
#include "shell/widgets.h"

namespace moxil::testing {

// `before` runs just before the editor, with the shared defaults set, to change them; `after`
// once the editor has returned, as the main screen would. The run ends with the script, or when
// the program (after `after`) ends.
inline PlayResult PlayEditorVisit(const std::string& script, const std::function<void()>& editor,
                                  const std::function<void()>& before, const std::function<void()>& after) {
    return PlayScript(script, [&] {
        SetUpProgram();
        InitShared();
        DrawMainScreen();
        if (before) before();
        editor();
        if (after) after();
    });
}

// A visit with the readable test font, so that lines of text can be read back; after the editor
// (and `after`) the program keeps polling, so a script may go on past the editor's end.
inline PlayResult PlayReadableEditorVisit(const std::string& script, const std::function<void()>& editor,
                                          const std::function<void()>& before, const std::function<void()>& after) {
    return PlayEditorVisit(
        script, editor,
        [&] {
            Shared.FontData = ReadableFont();
            if (before) before();
        },
        [&] {
            if (after) after();
            for (;;) MouseDriver(3);
        });
}

}  // namespace moxil::testing
