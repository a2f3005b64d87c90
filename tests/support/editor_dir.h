// A temporary directory holding the interface files that every editor screen reads at start (not
// the sample tiles, fonts or maps), entered for the test.
#pragma once
#include <filesystem>

#include "support/temp_dir.h"

namespace moxil::testing {

class EditorDir : public TempDir {
public:
    EditorDir() {
        for (const char* name : {"moxil.qbf", "moxil.pal", "bgtile.til", "palbar.til", "moxil.gfx"})
            std::filesystem::copy_file(std::filesystem::path(MOXIL_WORKSPACE_DIR) / name, name);
    }
};

}  // namespace moxil::testing
