// The font editor's hooks for FileOp. A loaded font is shown from character 65 with the grid
// cursor where it was; a loaded or saved file becomes the one the status line names, and the
// font then holds nothing that file lacks.
#include "font/font_file_ops.h"

#include <string>
#include <utility>

#include "files/file_dialog.h"
#include "font/font_screen.h"
#include "font/font_state.h"

namespace moxil {

void RegisterFontFileOps() {
    FileOpHooks hooks;
    hooks.FontLoaded = [] { ShowGlyph(65); };
    hooks.FileNamed = [](const std::string& name) {
        Glyphs.FontFileName = name;
        Glyphs.Unsaved = false;
    };
    SetFileOpHooks(std::move(hooks));
}

}  // namespace moxil
