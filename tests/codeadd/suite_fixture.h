// The whole suite in a fresh copy of the workspace, driven by a script past its welcome box, and
// the clicks that open a Utility item.
#pragma once
#include <filesystem>
#include <string>

#include "app/program.h"
#include "platform/script_backend.h"
#include "support/temp_dir.h"

namespace moxil::testing {

struct Suite {
    TempDir Dir;
    Suite() {
        // A file opened for binary access probes its directory with a short-lived ".NAME.saving"
        // sibling; a test reading from the workspace at the same time may have one there.
        for (const auto& entry : std::filesystem::directory_iterator(MOXIL_WORKSPACE_DIR))
            if (!entry.path().filename().string().ends_with(".saving"))
                std::filesystem::copy(entry.path(), entry.path().filename(), std::filesystem::copy_options::recursive);
    }
    // The run may end in whatever directory the browser entered; the test goes on in this one.
    PlayResult Run(const std::string& script) {
        PlayResult r = PlayScript("key Enter\nwait 1.5\n" + script, &RunProgram);
        std::filesystem::current_path(Dir.path());
        return r;
    }
};

// The Utility row of a kind, from "Tile Code" ("Sprite") to "Wallpaper", chosen.
inline std::string OpenItem(const std::string& kind) {
    const char* const kinds[] = {"Sprite", "Font", "Map", "Pal", "Fade", "Wallpaper"};
    const int ys[] = {18, 28, 38, 48, 58, 71};
    int y = 0;
    for (size_t i = 0; i < 6; ++i)
        if (kind == kinds[i]) y = ys[i];
    const std::string at = "80 " + std::to_string(y);
    return "click 70 5\nwait 0.3\nmove " + at + "\nwait 0.3\nclick " + at + "\nwait 1\n";
}

}  // namespace moxil::testing
